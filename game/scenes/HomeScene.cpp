// The home: the player's den, added to the game scene while the player visits it. Its spots
// come from home.json; its pieces are the home folder's.
#include "game/data/ContentError.h"
#include "game/data/ContentLoader.h"
#include "game/home/HomePrefabs.h"
#include "game/scenes/GameRegistry.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/WorldLayers.h"

namespace Mossgrove::Scenes {

void GameScenes::BuildHome() {
    WorldLayers::Register();
    if (!GameRegistry::Ensure()) return;
    std::vector<Data::Home::HomePrefabs::Spot> spots;
    try {
        spots = Data::Home::HomePrefabs::SpotsFromContent(
            Data::ContentLoader::Open(Data::Home::HomePrefabs::HOME_FILE));
    } catch (const Data::ContentError& e) {
        Fail(e.what());
        return;
    }
    Data::Home::HomePrefabs::BuildDen(spots);
}

}  // namespace Mossgrove::Scenes
