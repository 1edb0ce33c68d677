/*
 * Turns an hour of the day into the look of the scene. Update settles the hour, from a held value,
 * the stored preference or the running clock, and Apply then writes the blended look to the render
 * settings, sky, water and light. LookAt mixes the night, day and dusk looks by the sun's height,
 * so morning and evening mirror each other. Awake must give the water its own material before the
 * first Apply, which tints that copy.
 */
#include "game/creatures/DayTimeController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace Mossgrove::Game {

using engine::Color;

namespace {

constexpr float PI = 3.14159265f;

// -1 at midnight, 0 at 6 and 18, 1 at noon.
float SunHeight(float hour) {
    // Shifted by 6 hours so that the sine starts at sunrise: hour 9 gives sin(45 degrees), about
    // 0.71.
    return std::sin((hour - 6.f) / 24.f * 2.f * PI);
}

// Eases from 0 at e0 to 1 at e1 with a flat slope at both ends; e0 and e1 must differ.
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

Color Opaque(Color c) {
    c.a = 1.f;
    return c;
}

}  // namespace

// Blends field by field, so a field added to DayLook must be added here too or the result keeps
// its default.
DayLook DayLook::Lerp(const DayLook& a, const DayLook& b, float t) {
    auto c = [t](const Color& x, const Color& y) { return Color::Lerp(x, y, t); };
    auto f = [t](float x, float y) { return x + (y - x) * t; };
    DayLook o;
    o.skyTint = c(a.skyTint, b.skyTint);
    o.skyHorizon = c(a.skyHorizon, b.skyHorizon);
    o.skyGround = c(a.skyGround, b.skyGround);
    o.ambientSky = c(a.ambientSky, b.ambientSky);
    o.ambientEquator = c(a.ambientEquator, b.ambientEquator);
    o.ambientGround = c(a.ambientGround, b.ambientGround);
    o.fog = c(a.fog, b.fog);
    o.fogDensity = f(a.fogDensity, b.fogDensity);
    o.light = c(a.light, b.light);
    o.lightIntensity = f(a.lightIntensity, b.lightIntensity);
    o.waterDeep = c(a.waterDeep, b.waterDeep);
    o.waterHorizon = c(a.waterHorizon, b.waterHorizon);
    o.skyExposure = f(a.skyExposure, b.skyExposure);
    return o;
}

void DayTimeController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(light);
    map.Remap(waterRenderer);
    for (auto& w : waters) map.Remap(w);
}

// A missing or out-of-range preference reads as CYCLE, so callers see either 0 to 23 or CYCLE.
int DayTimeController::StoredHour() {
    const int h = engine::PlayerPrefs::GetInt(TIME_OF_DAY_KEY, CYCLE);
    return h >= 0 && h < 24 ? h : CYCLE;
}

void DayTimeController::SetStoredHour(int h) {
    engine::PlayerPrefs::SetInt(TIME_OF_DAY_KEY, h >= 0 && h < 24 ? h : CYCLE);
}

float DayTimeController::Daylight(float h) {
    // Night is full until about 5:32 and day from about 6:51, with the reverse in the evening. At
    // 6:00 the sun height is 0, which gives about 0.29.
    return Smooth(-0.12f, 0.22f, SunHeight(h));
}

float DayTimeController::Dusk(float h) {
    const float e = SunHeight(h);
    // Peaks just above the horizon, at height 0.04, and fades to 0 at -0.18 and 0.26, at dawn as
    // well as at dusk.
    return std::clamp(1.f - std::fabs(e - 0.04f) / 0.22f, 0.f, 1.f);
}

DayLook DayTimeController::LookAt(float h) const {
    DayLook look = DayLook::Lerp(night, day, Daylight(h));
    // Capped at 0.75, so a quarter of the night and day mix shows through even at the peak.
    return DayLook::Lerp(look, dusk, Dusk(h) * 0.75f);
}

void DayTimeController::Awake() {
    // The water's material outlives scenes (the menu draws it too): tint a copy of this scene's.
    for (const auto& w : waters) {
        engine::MeshRenderer* r = w.get();
        if (!r || !r->sharedMaterial()) continue;
        // The first renderer with a material supplies the copy, and the others that have one share
        // it, so a single tint reaches all of them.
        if (!sceneWater_) {
            sceneWater_ = std::make_shared<engine::Material>(*r->sharedMaterial());
            sceneWater_->name = "Water of the day";
        }
        r->SetSharedMaterial(sceneWater_);
    }
    const int stored = StoredHour();
    // Taken before Apply so that the first look already shows the stored hour.
    if (stored != CYCLE) hour = static_cast<float>(stored);
    Apply();
}

// Order of precedence: a held hour, then a stored one, then the clock. The preference is read each
// frame, so a change shows at once.
void DayTimeController::Update() {
    const int stored = StoredHour();
    if (holdHour) {
        // Someone set the hour and keeps it.
    } else if (stored != CYCLE) {
        hour = static_cast<float>(stored);
    } else if (dayLength > 0.f) {
        // A dayLength of 600 s advances 0.04 hours per second; fmod wraps past midnight, and a
        // length of 0 or less stops the clock.
        hour = std::fmod(hour + engine::Time::deltaTime * 24.f / dayLength, 24.f);
    }
    Apply();
}

void DayTimeController::Apply() {
    const DayLook look = LookAt(hour);
    using engine::RenderSettings;
    RenderSettings::ambientSkyColor = Opaque(look.ambientSky);
    RenderSettings::ambientEquatorColor = Opaque(look.ambientEquator);
    RenderSettings::ambientGroundColor = Opaque(look.ambientGround);
    RenderSettings::fogColor = Opaque(look.fog);
    RenderSettings::fogDensity = look.fogDensity;
    RenderSettings::fog = look.fogDensity > 0.f;
    if (const engine::MaterialPtr& sky = RenderSettings::skybox) {
        sky->SetColor("_SkyTint", Opaque(look.skyTint));
        sky->SetColor("_HorizonColor", Opaque(look.skyHorizon));
        sky->SetColor("_GroundColor", Opaque(look.skyGround));
        sky->SetFloat("_Exposure", look.skyExposure);
    }
    if (sceneWater_) {
        // Unlike the other colours, the water keeps the alpha of its look.
        sceneWater_->SetColor(look.waterDeep);
        sceneWater_->SetColor("_HorizonColor", look.waterHorizon);
    }
    if (engine::Light* l = light.get()) {
        // By day the sun crosses the sky from east to west; by night the moon rides high across
        // from the other side, so shadows and shading still read.
        const float e = SunHeight(hour);
        float pitch, yaw;
        if (e >= 0.f) {
            // Runs from 6 degrees at the horizon to maxSunPitch at noon, so the light never lies
            // flat.
            pitch = 6.f + e * (maxSunPitch - 6.f);
            // The yaw turns 13 degrees an hour around noon: 78 before sunYaw at 6:00 and 78 past
            // it at 18:00.
            yaw = sunYaw + (hour - 12.f) * 13.f;
        } else {
            pitch = 6.f + (-e) * 44.f;
            // Shifted by 12 hours so that midnight becomes 12, the middle of the moon's path,
            // where its pitch peaks at 50 degrees.
            const float nightHour = std::fmod(hour + 12.f, 24.f);
            yaw = sunYaw + 180.f + (nightHour - 12.f) * 10.f;
        }
        l->transform()->SetEulerAngles({pitch, yaw, 0.f});
        l->color = Opaque(look.light);
        l->intensity = look.lightIntensity;
    }
}

}  // namespace Mossgrove::Game
