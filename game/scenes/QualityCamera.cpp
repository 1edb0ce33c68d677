/*
 * Sets the camera's far plane, its per-layer cull distances and the global fog from one draw
 * distance, on enabling and again at each quality change until disabled.
 */
#include "game/scenes/QualityCamera.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/scenes/WorldLayers.h"
#include "game/settings/QualityLevels.h"

namespace Mossgrove::Scenes {

using Settings::QualityLevels;

void QualityCamera::OnEnable() {
    token_ = QualityLevels::Changed.Add([this](const Settings::QualityLevel& l) { Apply(l); });
    // Applies the current level at once instead of waiting for a change.
    Apply(QualityLevels::Current());
}

void QualityCamera::OnDisable() {
    if (token_) QualityLevels::Changed.Remove(token_);
    token_ = 0;
}

void QualityCamera::Apply(const Settings::QualityLevel& level) {
    engine::Camera* cam = GetComponent<engine::Camera>();
    if (!cam) return;
    const float far = level.drawDistance * farPerDrawDistance;
    cam->farClipPlane = far;
    // For a draw distance of 100 the defaults give far 170, animals 102 and food 61.2; the fog
    // density is 1.6 / 170, about 0.0094.
    const float animals = far * animalCullShare;
    cam->layerCullDistances[WorldLayers::Animals] = animals;
    cam->layerCullDistances[WorldLayers::Food] = animals * 0.6f;
    cam->layerCullDistances[WorldLayers::Effects] = animals;
    cam->layerCullDistances[WorldLayers::Props] = far;
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogMode = engine::FogMode::ExponentialSquared;
    engine::RenderSettings::fogDensity = fogAtFar / far;
}

}  // namespace Mossgrove::Scenes
