#include "app/GameScenes.h"

namespace mossgrove {

void RegisterGameScenes() {
    // The game adds one line per scene builder, e.g. Mossgrove::Scenes::RegisterAll();
}

}  // namespace mossgrove
