/*
 * Picks HomeImprovement as the game-state event that the base class AchievementStateCount works
 * with; nothing else is changed.
 */
#pragma once
#include "game/achievements/AchievementStateCount.h"

namespace Mossgrove::Data::Achievement {

// Counts the home improvements bought.
class AchievementHomeImprovement : public AchievementStateCount {
protected:
    engine::Event<>& Source(Mossgrove::Game::GameState& gameState) const override {
        return gameState.HomeImprovement;
    }
};

}  // namespace Mossgrove::Data::Achievement
