#include "game/levels/LevelScoresTime.h"

#include <utility>

#include "engine/localization/Localization.h"
#include "game/data/ContentNode.h"

namespace Mossgrove::Data::Levels {

namespace {
// A goal no one can reach in a run is a content fault.
constexpr Data::IntRange kCount{0, 1000000};
}  // namespace

void LevelScoresTime::Listen(Mossgrove::Game::GameState& gameState) {
    Unlisten();
    state = &gameState;
    currentScores = 0;
    gameState.LevelScoresChanged.Add(this, &LevelScoresTime::OnScoresChanged);
    gameState.StartTimer(time, false);
    timing_ = true;
}

void LevelScoresTime::Unlisten() {
    if (auto* s = state.get()) {
        s->LevelScoresChanged.Remove(this, &LevelScoresTime::OnScoresChanged);
        // The countdown belongs to the quest: left running it would kill the player at 0 long
        // after the quest was won or given up.
        if (timing_) s->StopTimer();
    }
    timing_ = false;
    state = nullptr;
}

void LevelScoresTime::OnScoresChanged(int total) {
    currentScores = total;
    if (total < needScores) return;
    auto* s = state.get();
    if (!s) return;
    // Won: the countdown must not run out while the win window is open.
    if (std::exchange(timing_, false)) s->StopTimer();
    s->LevelFinished();
}

std::string LevelScoresTime::GetLevelInfo() const {
    return engine::Localization::GetTextByKey("scores") + ": " + std::to_string(currentScores) + "/" +
           std::to_string(needScores);
}

void LevelScoresTime::ReadContent(const Data::ContentNode& entry) {
    time = entry.Float("time", Data::FloatRange{1.f, 86400.f});
    needScores = entry.Int("needScores", kCount);
}

}  // namespace Mossgrove::Data::Levels
