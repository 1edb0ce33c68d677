/*
 * Follows the level score and finishes the quest once the total reaches needScores. Each event
 * carries the whole total, so it replaces currentScores rather than adding to it.
 */
#include "game/levels/LevelScores.h"

#include "engine/localization/Localization.h"
#include "game/data/ContentNode.h"

namespace Mossgrove::Data::Levels {

namespace {
// A goal no one can reach in a run is a content fault.
constexpr Data::IntRange kCount{0, 1000000};
}  // namespace

void LevelScores::Listen(Mossgrove::Game::GameState& gameState) {
    Unlisten();
    state = &gameState;
    // Holds only until the first event: if the score already stands at 40, the text shows 0 until
    // a change to, say, 45 stores 45.
    currentScores = 0;
    gameState.LevelScoresChanged.Add(this, &LevelScores::OnScoresChanged);
}

void LevelScores::Unlisten() {
    if (auto* s = state.get()) s->LevelScoresChanged.Remove(this, &LevelScores::OnScoresChanged);
    state = nullptr;
}

void LevelScores::OnScoresChanged(int total) {
    currentScores = total;
    if (total >= needScores)
        if (auto* s = state.get()) s->LevelFinished();
}

std::string LevelScores::GetLevelInfo() const {
    return engine::Localization::GetTextByKey("scores") + ": " + std::to_string(currentScores) + "/" +
           std::to_string(needScores);
}

void LevelScores::ReadContent(const Data::ContentNode& entry) {
    needScores = entry.Int("needScores", kCount);
}

}  // namespace Mossgrove::Data::Levels
