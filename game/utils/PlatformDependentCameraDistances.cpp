/*
 * Sets the camera's far plane from mobileDistance once at start, and does nothing without a
 * camera.
 */
#include "game/utils/PlatformDependentCameraDistances.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Mossgrove::Utils {

void PlatformDependentCameraDistances::Start() {
    if (auto* camera = GetComponent<engine::Camera>()) camera->farClipPlane = mobileDistance;
}

}  // namespace Mossgrove::Utils
