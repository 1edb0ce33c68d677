#include "game/levels/LevelCollectCoins.h"

#include "engine/localization/Localization.h"
#include "game/data/ContentNode.h"

namespace Mossgrove::Data::Levels {

namespace {
// A goal no one can reach in a run is a content fault.
constexpr Data::IntRange kCount{0, 1000000};
}  // namespace

void LevelCollectCoins::Listen(Mossgrove::Game::GameState& gameState) {
    Unlisten();  // a second Listen must not count every coin twice
    state = &gameState;
    currentCoins = 0;
    gameState.CoinPicked.Add(this, &LevelCollectCoins::OnCoinPicked);
}

void LevelCollectCoins::Unlisten() {
    if (auto* s = state.get()) s->CoinPicked.Remove(this, &LevelCollectCoins::OnCoinPicked);
    state = nullptr;
}

void LevelCollectCoins::OnCoinPicked() {
    ++currentCoins;
    if (currentCoins >= needCoins)
        if (auto* s = state.get()) s->LevelFinished();
}

std::string LevelCollectCoins::GetLevelInfo() const {
    return engine::Localization::GetTextByKey("coins") + ": " + std::to_string(currentCoins) + "/" +
           std::to_string(needCoins);
}

void LevelCollectCoins::ReadContent(const Data::ContentNode& entry) {
    needCoins = entry.Int("needCoins", kCount);
}

}  // namespace Mossgrove::Data::Levels
