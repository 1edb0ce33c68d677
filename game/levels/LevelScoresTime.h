#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "game/flow/GameState.h"
#include "game/levels/Level.h"

namespace Mossgrove::Data::Levels {

// LevelScores against a countdown of `time` seconds: the countdown running out is the player's
// death. Unlisten stops the countdown, so a quest that has ended cannot kill the player later.
class LevelScoresTime : public Level {
public:
    float time = 0.f;  // seconds
    std::int32_t needScores = 0;
    std::int32_t currentScores = 0;
    engine::Ref<Mossgrove::Game::GameState> state;

    ~LevelScoresTime() override { LevelScoresTime::Unlisten(); }

    bool RefreshGameInfo() const override { return true; }
    void Listen(Mossgrove::Game::GameState& gameState) override;
    void Unlisten() override;
    std::string GetLevelInfo() const override;
    void ReadContent(const Data::ContentNode& entry) override;

private:
    void OnScoresChanged(int total);
    bool timing_ = false;  // this level started the countdown that runs
};

}  // namespace Mossgrove::Data::Levels
