/*
 * Writes the start values of the shared light, fog, sky and sun settings a second time; they must
 * stay equal to the initializers in the header.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

void RenderSettings::Reset() {
    ambientMode = AmbientMode::Trilight;
    ambientSkyColor = {0.52f, 0.6f, 0.7f, 1.f};
    ambientEquatorColor = {0.42f, 0.44f, 0.44f, 1.f};
    ambientGroundColor = {0.26f, 0.24f, 0.2f, 1.f};
    ambientIntensity = 1.f;
    fog = false;
    fogMode = FogMode::ExponentialSquared;
    fogColor = {0.62f, 0.72f, 0.8f, 1.f};
    fogDensity = 0.01f;
    fogStartDistance = 0.f;
    fogEndDistance = 300.f;
    skybox.reset();
    sun = nullptr;
}

}  // namespace engine
