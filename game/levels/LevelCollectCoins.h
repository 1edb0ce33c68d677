#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/flow/GameState.h"
#include "game/levels/Level.h"

namespace Mossgrove::Data::Levels {

// Won by picking up needCoins coins in the world. The mission line keeps the text it got at the
// start: a coin raises no InfoChanged.
class LevelCollectCoins : public Level {
public:
    std::int32_t needCoins = 0;
    std::int32_t currentCoins = 0;
    engine::Ref<Mossgrove::Game::GameState> state;

    ~LevelCollectCoins() override { LevelCollectCoins::Unlisten(); }

    bool RefreshGameInfo() const override { return true; }
    void Listen(Mossgrove::Game::GameState& gameState) override;
    void Unlisten() override;
    std::string GetLevelInfo() const override;
    void ReadContent(const Data::ContentNode& entry) override;

private:
    void OnCoinPicked();
};

}  // namespace Mossgrove::Data::Levels
