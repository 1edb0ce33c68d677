/*
 * Swaps the scene's lighting for night values in OnEnable and puts the saved ones back in
 * OnDisable. Both work on shared state, RenderSettings and the sky and water materials, so a value
 * is read into its start field before it is overwritten. The on_ flag pairs the two calls, and the
 * material pointers are kept in between so that the restore reaches the same materials.
 */
#include "game/quests/companions/QuestNoSunlight.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/locomotion/WaterVolume.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/creatures/DayTimeController.h"

namespace Mossgrove::Quests {

using engine::RenderSettings;

namespace {
constexpr const char* THICKNESS = "_AtmosphereThickness";
constexpr const char* EXPOSURE = "_Exposure";
constexpr const char* HORIZON = "_HorizonColor";

// Alpha is left as it is; only the light is dimmed.
engine::Color Scaled(const engine::Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// The surface drawn for the water the animals swim in: on the water's own object, else the one the
// world's day and night looks name.
engine::MaterialPtr WaterMaterial() {
    for (engine::WaterVolume* w : engine::FindObjectsOfType<engine::WaterVolume>())
        if (auto* r = w->GetComponent<engine::MeshRenderer>(); r && r->sharedMaterial())
            return r->sharedMaterial();
    if (auto* day = engine::FindObjectOfType<Game::DayTimeController>())
        if (engine::MeshRenderer* r = day->waterRenderer.get()) return r->sharedMaterial();
    return nullptr;
}
}  // namespace

void QuestNoSunlight::OnEnable() {
    on_ = true;
    startAmbientColor = RenderSettings::ambientSkyColor;
    startEquator_ = RenderSettings::ambientEquatorColor;
    startGround_ = RenderSettings::ambientGroundColor;
    RenderSettings::ambientSkyColor = noLightAmbientColor;
    // The light falls off towards the ground: from the default night colour, blue 0.3 becomes 0.3
    // * 0.8 = 0.24 here and 0.3 * 0.5 = 0.15 below.
    RenderSettings::ambientEquatorColor = Scaled(noLightAmbientColor, 0.8f);
    RenderSettings::ambientGroundColor = Scaled(noLightAmbientColor, 0.5f);
    startFog_ = RenderSettings::fogColor;
    RenderSettings::fogColor = noLightFogColor;

    sky_ = RenderSettings::skybox;
    if (sky_) {
        hadThickness_ = sky_->HasFloat(THICKNESS);
        // The material is asked for its value only when it has the property; otherwise 1 is what
        // OnDisable will write.
        startAtmosphereThickness = hadThickness_ ? sky_->GetFloat(THICKNESS) : 1.f;
        sky_->SetFloat(THICKNESS, noLightAtmosphereThickness);
        hadExposure_ = sky_->HasFloat(EXPOSURE);
        startExposure_ = hadExposure_ ? sky_->GetFloat(EXPOSURE) : 1.f;
        sky_->SetFloat(EXPOSURE, noLightSkyExposure);
    }
    changedSun_ = false;
    if (engine::Light* sun = RenderSettings::sun.get()) {
        startSun_ = sun->intensity;
        sun->intensity = noLightSunIntensity;
        changedSun_ = true;
    }
    waterMaterial = WaterMaterial();
    if (waterMaterial) {
        waterColor = waterMaterial->GetColor(HORIZON);
        waterMaterial->SetColor(HORIZON, engine::Color(0.f, 0.f, 0.f, 1.f));
    }
}

void QuestNoSunlight::OnDisable() {
    // Without a matching OnEnable the start fields hold nothing read from the scene, and writing
    // them would spoil its lighting.
    if (!on_) return;
    on_ = false;
    RenderSettings::ambientSkyColor = startAmbientColor;
    RenderSettings::ambientEquatorColor = startEquator_;
    RenderSettings::ambientGroundColor = startGround_;
    RenderSettings::fogColor = startFog_;
    if (sky_) {
        sky_->SetFloat(THICKNESS, startAtmosphereThickness);
        sky_->SetFloat(EXPOSURE, startExposure_);
    }
    sky_.reset();
    // The flag says startSun_ was really read; a sun missing at OnEnable leaves nothing to
    // restore.
    if (changedSun_)
        if (engine::Light* sun = RenderSettings::sun.get()) sun->intensity = startSun_;
    changedSun_ = false;
    if (waterMaterial) waterMaterial->SetColor(HORIZON, waterColor);
    waterMaterial.reset();
}

}  // namespace Mossgrove::Quests
