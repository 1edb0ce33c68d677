#include "game/creatures/DayTimeController.h"

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"

namespace Mossgrove::Game {

void DayTimeController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(light);
    map.Remap(waterRenderer);
}

}  // namespace Mossgrove::Game
