#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {
class Light;
class MeshRenderer;
}  // namespace engine

namespace Mossgrove::Game {

// How the world looks at one moment: sky, air, light and water.
struct DayLook {
    engine::Color skyTint, skyHorizon, skyGround;
    engine::Color ambientSky, ambientEquator, ambientGround;
    engine::Color fog;
    float fogDensity = 0.003f;
    engine::Color light;
    float lightIntensity = 1.f;
    engine::Color waterDeep, waterHorizon;
    float skyExposure = 1.f;

    static DayLook Lerp(const DayLook& a, const DayLook& b, float t);
};

// Turns the world through a day: the sun climbs and sets, the sky, fog, ambient light and water
// go from day to a red dusk to a blue night and back, over dayLength seconds of game time (so a
// pause holds the hour). The night keeps a moon's light from high up so the ground stays
// readable. The stored setting "timeOfDay" fixes the hour instead (-1 or absent: the day turns).
class DayTimeController : public engine::Behaviour {
public:
    static constexpr const char* TIME_OF_DAY_KEY = "timeOfDay";
    static constexpr int CYCLE = -1;

    engine::MaterialPtr nightSkyMaterial;
    engine::Ref<engine::Light> light;
    engine::Ref<engine::MeshRenderer> waterRenderer;
    engine::MaterialPtr dayWaterMaterial;
    engine::MaterialPtr nightWaterMaterial;

    DayLook day, dusk, night;
    float dayLength = 480.f;   // seconds of game time per day
    float hour = 9.f;          // 0..24, the hour now
    float sunYaw = -35.f;      // degrees, the sun's heading at noon
    float maxSunPitch = 62.f;  // degrees above the horizon at noon
    bool holdHour = false;     // the hour stays where it is set (pictures, the benchmark)
    // Every water surface of the world; they share one material of this scene.
    std::vector<engine::Ref<engine::MeshRenderer>> waters;

    DayTimeController() = default;
    DayTimeController(const DayTimeController&) = default;

    // The stored hour (0..23), or CYCLE; an hour out of range reads as CYCLE.
    static int StoredHour();
    static void SetStoredHour(int hour);

    // 1 in full day, 0 in full night; between them round sunrise (6) and sunset (18).
    static float Daylight(float hour);
    // How much of the dusk colours show: most with the sun on the horizon.
    static float Dusk(float hour);
    DayLook LookAt(float hour) const;
    // Sets sky, fog, ambient light, the sun or moon and the water for the hour now.
    void Apply();

    void Awake() override;
    void Update() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::MaterialPtr sceneWater_;
};

}  // namespace Mossgrove::Game
