/*
 * Selects the game state's SkinBought event as the source that the inherited Listen subscribes to
 * and OnEvent counts.
 */
#pragma once
#include "game/achievements/AchievementStateCount.h"

namespace Mossgrove::Data::Achievement {

// Counts the skins bought.
class AchievementSkinBought : public AchievementStateCount {
protected:
    engine::Event<>& Source(Mossgrove::Game::GameState& gameState) const override {
        return gameState.SkinBought;
    }
};

}  // namespace Mossgrove::Data::Achievement
