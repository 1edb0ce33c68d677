#pragma once
#include <memory>

#include "game/achievements/Achievement.h"
#include "game/skills/SkillData.h"

namespace Mossgrove::Data::Achievement {

// Follows the player's level; it is taken once when listening starts, so a threshold the player
// has already passed completes with the game scene's first frame.
class AchievementPlayerGetLevel : public Achievement {
public:
    std::shared_ptr<Skills::SkillData::CharacterSkills> skills;

    ~AchievementPlayerGetLevel() override { AchievementPlayerGetLevel::Unlisten(); }

    void Listen(Mossgrove::Game::GameState& gameState) override;
    void Unlisten() override;

private:
    void OnLevelChanged(int level);
};

}  // namespace Mossgrove::Data::Achievement
