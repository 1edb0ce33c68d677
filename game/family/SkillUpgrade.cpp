/*
 * Turns a family member's skills record and the bought upgrades into health, damage, gait speeds
 * and, for babies, body scale. Setup stores the record, subscribes to its events and to the
 * upgrade event, and applies everything once; afterwards the events call SetupUpgrades or SetSize
 * again. Both recompute from scratch rather than add to the last result, so running them
 * repeatedly does not pile up bonuses.
 */
#include "game/family/SkillUpgrade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/locomotion/AnimalController.h"
#include "game/data/GameData.h"
#include "game/family/ConsortFamily.h"
#include "game/family/CustomizationMate.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeData.h"

namespace Mossgrove::Family {

using Skills::SkillData;

namespace {
// Missing data or an unknown name counts as level 0, and negative levels are raised to 0, so an
// upgrade can never weaken a member.
int UpgradeLevel(std::string_view name) {
    Data::GameData* data = Data::GameData::Instance();
    if (!data || !data->upgradeData) return 0;
    const Data::UpgradeInfo* info = data->upgradeData->GetUpgradeByName(name);
    return info ? std::max(0, info->CurrentUpgradeLevel()) : 0;
}
}  // namespace

// Level 4 gives 0.3 + 0.5 = 0.8. Levels below 1 stay at 0.5 and levels above 6 at 1.
float SkillUpgrade::BabyScale(int level) {
    const float s = static_cast<float>(level - 1) * 0.1f;
    return s < 0.f ? 0.5f : std::min(s, 0.5f) + 0.5f;
}

void SkillUpgrade::Setup(std::shared_ptr<Skills::CharacterSkills> record) {
    if (setuped) return;
    skills = std::move(record);
    setuped = true;
    Subscribe();
    SetupUpgrades();
    SetSize();
    if (auto* mate = GetComponent<CustomizationMate>()) mate->Setup(skills);
}

void SkillUpgrade::Subscribe() {
    // The flag keeps Setup and OnEnable from registering the same handlers twice, which would run
    // each of them twice per event.
    if (subscribed_ || !skills) return;
    skills->SkillPointsChanged.Add(this, &SkillUpgrade::SetupUpgrades);
    skills->XpChanged.Add(this, &SkillUpgrade::SetSize);
    Menu::Upgrades::UpgradeController::Upgraded.Add(this, &SkillUpgrade::SetupUpgrades);
    subscribed_ = true;
}

// A member switched off and on again (a scene part toggled) keeps following its record.
void SkillUpgrade::OnEnable() {
    if (setuped) Subscribe();
}

void SkillUpgrade::OnDisable() {
    if (!subscribed_) return;
    if (skills) {
        skills->SkillPointsChanged.Remove(this, &SkillUpgrade::SetupUpgrades);
        skills->XpChanged.Remove(this, &SkillUpgrade::SetSize);
    }
    // Upgraded belongs to the class, not to the record, so it is removed even when there is no
    // record.
    Menu::Upgrades::UpgradeController::Upgraded.Remove(this, &SkillUpgrade::SetupUpgrades);
    subscribed_ = false;
}

void SkillUpgrade::SetupUpgrades() {
    if (!skills) return;
    auto* member = GetComponent<ConsortFamily>();
    if (!member) member = gameObject()->AddComponent<ConsortFamily>();
    // With 3 life points and upgrade level 2, this is 15 + 30 + 4 = 49.
    const float life = static_cast<float>(skills->LifeSkillPoints()) * 5.f + 30.f +
                       static_cast<float>(UpgradeLevel("lifeUpgradeName")) * 2.f;
    member->maxHealth = life;
    member->health = life;
    member->damage = static_cast<float>(skills->AttackSkillPoints()) * 0.5f + 0.5f +
                     static_cast<float>(UpgradeLevel("powerUpgrName")) * 0.2f;
    if (auto* animal = GetComponent<engine::AnimalController>()) {
        const float extra = static_cast<float>(UpgradeLevel("runnerUpgrName")) * 0.1f +
                            static_cast<float>(skills->EnergySkillPoints()) * 0.2f;
        animal->walkSpeed.position = extra;
        animal->trotSpeed.position = extra;
        animal->runSpeed.position = extra;
    }
}

void SkillUpgrade::SetSize() {
    // Other members keep the scale they were spawned with.
    if (!skills || skills->charType != SkillData::CharType::Baby) return;
    transform()->SetLocalScale(engine::Vector3(BabyScale(skills->Level())));
}

}  // namespace Mossgrove::Family
