#pragma once
#include "game/achievements/AchievementStateCount.h"

namespace Mossgrove::Data::Achievement {

// Counts the babies that grew up.
class AchievementBabyGrowsUp : public AchievementStateCount {
protected:
    engine::Event<>& Source(Mossgrove::Game::GameState& gameState) const override {
        return gameState.BabyGrowsOlder;
    }
};

}  // namespace Mossgrove::Data::Achievement
