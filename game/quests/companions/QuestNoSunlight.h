#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace Mossgrove::Quests {

// Night for a night quest: the ambient light, the sky, the fog, the sun and the water's horizon go
// dark while it is enabled, and every value it changed is put back when it is disabled.
class QuestNoSunlight : public engine::Behaviour {
public:
    engine::Color noLightAmbientColor{0.14f, 0.16f, 0.3f, 1.f};
    float noLightAtmosphereThickness = 0.1f;
    // Besides the ambient colour and the sky: what else a night takes from the day.
    engine::Color noLightFogColor{0.02f, 0.03f, 0.07f, 1.f};
    float noLightSunIntensity = 0.15f;
    float noLightSkyExposure = 0.15f;

    engine::Color startAmbientColor;
    float startAtmosphereThickness = 1.f;
    engine::MaterialPtr waterMaterial;
    engine::Color waterColor;

    QuestNoSunlight() = default;
    QuestNoSunlight(const QuestNoSunlight&) = default;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::MaterialPtr sky_;  // the sky changed, so the same one is restored
    bool hadThickness_ = false;
    float startExposure_ = 1.f;
    bool hadExposure_ = false;
    engine::Color startEquator_, startGround_, startFog_;
    float startSun_ = 1.f;
    bool changedSun_ = false;
    bool on_ = false;
};

}  // namespace Mossgrove::Quests
