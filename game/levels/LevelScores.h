#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/flow/GameState.h"
#include "game/levels/Level.h"

namespace Mossgrove::Data::Levels {

// Won when the running level score reaches needScores. The score is not reset when the quest
// starts, so a goal already passed wins on the next score change.
class LevelScores : public Level {
public:
    std::int32_t needScores = 0;
    std::int32_t currentScores = 0;
    engine::Ref<Mossgrove::Game::GameState> state;

    ~LevelScores() override { LevelScores::Unlisten(); }

    bool RefreshGameInfo() const override { return true; }
    void Listen(Mossgrove::Game::GameState& gameState) override;
    void Unlisten() override;
    std::string GetLevelInfo() const override;
    void ReadContent(const Data::ContentNode& entry) override;

private:
    void OnScoresChanged(int total);
};

}  // namespace Mossgrove::Data::Levels
