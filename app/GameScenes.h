#pragma once

namespace mossgrove {

// The game's scenes ("menu", "game", the home's sub-levels) are registered here by the game's
// scene builders; App calls it once the engine exists.
void RegisterGameScenes();

}  // namespace mossgrove
