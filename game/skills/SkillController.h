#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "game/skills/SkillData.h"

namespace Mossgrove::Skills {

// The game scene's handle on the skills asset and the player's record. Both are taken from the
// registry on the first frame; a later load that replaces the list is not followed.
class SkillController : public engine::Behaviour {
public:
    std::shared_ptr<SkillData> skills;
    std::shared_ptr<SkillData::CharacterSkills> playerSkills;

    void Start() override;
    void AddXpToPlayer(int xpPoints);
    void AddXpToCharacter(SkillData::CharacterSkills& character, int xpPoints);
};

}  // namespace Mossgrove::Skills
