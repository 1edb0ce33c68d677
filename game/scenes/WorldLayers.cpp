/*
 * Puts the layer numbers of WorldLayers into the engine's name table, one call per constant, so a
 * lookup by name reaches the layer the masks are built from.
 */
#include "game/scenes/WorldLayers.h"

#include "engine/physics/LayerMask.h"

namespace Mossgrove::Scenes {

// A layer added to the struct needs its own line here, or it stays unnamed.
void WorldLayers::Register() {
    engine::LayerMask::SetLayerName(Default, "Default");
    engine::LayerMask::SetLayerName(Water, "Water");
    engine::LayerMask::SetLayerName(UI, "UI");
    engine::LayerMask::SetLayerName(Ground, "Ground");
    engine::LayerMask::SetLayerName(Props, "Props");
    engine::LayerMask::SetLayerName(Animals, "Animals");
    engine::LayerMask::SetLayerName(Player, "Player");
    engine::LayerMask::SetLayerName(Food, "Food");
    engine::LayerMask::SetLayerName(Effects, "Effects");
    engine::LayerMask::SetLayerName(Breakaway, "Breakaway");
    engine::LayerMask::SetLayerName(MapMarkers, "MapMarkers");
    engine::LayerMask::SetLayerName(Detail, "Detail");
}

}  // namespace Mossgrove::Scenes
