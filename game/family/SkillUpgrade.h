#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "game/skills/SkillData.h"

namespace Mossgrove::Family {

// A family member's strength, speed and (for babies) size, taken from its record: recomputed when
// one of its points is spent, when any upgrade changes, and its size on every experience gain.
class SkillUpgrade : public engine::Behaviour {
public:
    std::shared_ptr<Skills::CharacterSkills> skills;
    bool setuped = false;

    SkillUpgrade() = default;
    SkillUpgrade(const SkillUpgrade& o) : Behaviour(o) {}

    // Once per component: a later call does nothing. Hands the record to CustomizationMate too.
    void Setup(std::shared_ptr<Skills::CharacterSkills> record);
    // Health (healing to full), damage and gait speeds.
    void SetupUpgrades();
    void SetSize();

    // A baby grows from 0.5 at level 1 by 0.1 a level to full size at level 6.
    static float BabyScale(int level);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    void Subscribe();
    bool subscribed_ = false;
};

}  // namespace Mossgrove::Family
