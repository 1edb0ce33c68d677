/*
 * Assigns the layer distances to the camera once, and does nothing on an object without one.
 */
#include "game/utils/CameraCullDistances.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Mossgrove::Utils {

void CameraCullDistances::Start() {
    if (auto* camera = GetComponent<engine::Camera>()) camera->layerCullDistances = distances;
}

}  // namespace Mossgrove::Utils
