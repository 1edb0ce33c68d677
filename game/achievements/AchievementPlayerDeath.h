#pragma once
#include "game/achievements/AchievementStateCount.h"

namespace Mossgrove::Data::Achievement {

// Counts the player's deaths: one per game scene at most, because every health change at or
// below zero raises Dead again while the game-over window is up.
class AchievementPlayerDeath : public AchievementStateCount {
public:
    void Listen(Mossgrove::Game::GameState& gameState) override {
        diedHere_ = false;
        AchievementStateCount::Listen(gameState);
    }

protected:
    engine::Event<>& Source(Mossgrove::Game::GameState& gameState) const override { return gameState.Dead; }
    void OnEvent() override {
        if (diedHere_) return;
        diedHere_ = true;
        AchievementStateCount::OnEvent();
    }

private:
    bool diedHere_ = false;
};

}  // namespace Mossgrove::Data::Achievement
