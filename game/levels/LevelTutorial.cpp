/*
 * Gives the tutorial level empty overrides: Listen subscribes to nothing, so Unlisten has nothing
 * to undo.
 */
#include "game/levels/LevelTutorial.h"

#include "engine/localization/Localization.h"

namespace Mossgrove::Data::Levels {

void LevelTutorial::Listen(Mossgrove::Game::GameState& gameState) {
    (void)gameState;
}

void LevelTutorial::Unlisten() {}

std::string LevelTutorial::GetLevelInfo() const {
    return {};
}

}  // namespace Mossgrove::Data::Levels
