/*
 * Finishes the quest when a PointReached event arrives while it listens, with no count to keep.
 * The progress and lose texts are stored as localization keys and looked up on each call.
 */
#include "game/levels/LevelRace.h"

#include "engine/localization/Localization.h"
#include "game/data/ContentNode.h"

namespace Mossgrove::Data::Levels {

void LevelRace::Listen(Mossgrove::Game::GameState& gameState) {
    // Drops an earlier subscription first, so that a repeated Listen does not leave two handlers
    // finishing the quest.
    Unlisten();
    state = &gameState;
    gameState.PointReached.Add(this, &LevelRace::OnPointReached);
}

void LevelRace::Unlisten() {
    if (auto* s = state.get()) s->PointReached.Remove(this, &LevelRace::OnPointReached);
    state = nullptr;
}

void LevelRace::OnPointReached() {
    if (auto* s = state.get()) s->LevelFinished();
}

std::string LevelRace::GetLevelInfo() const {
    return engine::Localization::GetTextByKey(shortDescriptionLocalizationKey);
}

std::string LevelRace::GetLoseMessage() const {
    return engine::Localization::GetTextByKey(loseMessage);
}

void LevelRace::ReadContent(const Data::ContentNode& entry) {
    shortDescriptionLocalizationKey = entry.String("shortDescriptionLocalizationKey", "");
    loseMessage = entry.String("loseMessage", "");
}

}  // namespace Mossgrove::Data::Levels
