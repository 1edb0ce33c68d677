/*
 * Turns the game state's PointReached event into a finished quest for as long as the level
 * listens.
 */
#include "game/levels/LevelReachPoint.h"

#include "engine/localization/Localization.h"
#include "game/data/ContentNode.h"

namespace Mossgrove::Data::Levels {

void LevelReachPoint::Listen(Mossgrove::Game::GameState& gameState) {
    Unlisten();
    state = &gameState;
    gameState.PointReached.Add(this, &LevelReachPoint::OnPointReached);
}

void LevelReachPoint::Unlisten() {
    if (auto* s = state.get()) s->PointReached.Remove(this, &LevelReachPoint::OnPointReached);
    // Cleared only after Remove, which needs the pointer. A further Unlisten, such as the
    // destructor's, then finds null and removes nothing.
    state = nullptr;
}

void LevelReachPoint::OnPointReached() {
    if (auto* s = state.get()) s->LevelFinished();
}

std::string LevelReachPoint::GetLevelInfo() const {
    return engine::Localization::GetTextByKey(shortDescriptionLocalizationKey);
}

void LevelReachPoint::ReadContent(const Data::ContentNode& entry) {
    shortDescriptionLocalizationKey = entry.String("shortDescriptionLocalizationKey", "");
}

}  // namespace Mossgrove::Data::Levels
