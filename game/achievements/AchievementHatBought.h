/*
 * Picks HatBought as the game-state event that the base class AchievementStateCount works with;
 * nothing else is changed.
 */
#pragma once
#include "game/achievements/AchievementStateCount.h"

namespace Mossgrove::Data::Achievement {

// Counts the hats bought.
class AchievementHatBought : public AchievementStateCount {
protected:
    engine::Event<>& Source(Mossgrove::Game::GameState& gameState) const override {
        return gameState.HatBought;
    }
};

}  // namespace Mossgrove::Data::Achievement
