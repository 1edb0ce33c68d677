/*
 * Gathers upgrade levels, skill points and home bonuses into one input record, lets
 * PlayerStats::Compute turn it into figures and writes them to the player and its animal
 * controller. Start fetches the references, subscribes and computes once; afterwards the Upgraded
 * event and the character list's Added and Removed events rerun the same calculation. Each run
 * begins again from the start values instead of adjusting the last result, so repeated events
 * cannot pile bonuses up.
 */
#include "game/upgrades/PlayerUpgrades.h"

#include "engine/core/GameObject.h"
#include "engine/locomotion/AnimalController.h"
#include "game/data/GameData.h"
#include "game/home/HomeData.h"
#include "game/player/Player.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeData.h"

namespace Mossgrove::Menu::Upgrades {

namespace {
using Data::Home::ImprovementType;
using CharType = Skills::SkillData::CharType;

std::int32_t Level(const Data::UpgradeData* upgrades, std::string_view name) {
    // No upgrade asset, or no upgrade of that name, counts as level 0, so the term simply drops
    // out of the sums.
    const Data::UpgradeInfo* info = upgrades ? upgrades->GetUpgradeByName(name) : nullptr;
    return info ? info->CurrentUpgradeLevel() : 0;
}

std::int32_t Home(const Data::Home::HomeData* home, ImprovementType type) {
    return home ? home->GetAllValueBonusesOfImprovement(type) : 0;
}

std::int32_t AttackPointsOf(const Skills::SkillData& skills, CharType type) {
    std::int32_t sum = 0;
    for (const auto& c : skills.GetCharsOfType(type)) sum += c->AttackSkillPoints();
    return sum;
}
}  // namespace

void PlayerUpgrades::Start() {
    player.Reset(GetComponent<Game::Player>());
    playerAnimal.Reset(GetComponent<engine::AnimalController>());
    if (Data::GameData* registry = Data::GameData::Instance()) {
        upgradeData = registry->upgradeData;
        skillData = registry->skillData;
        homeData = registry->homeData;
    }
    // Must come before CalculatePlayerStats, which overwrites this same field. With a base of 1
    // and 5 home swim points it writes 1.2; taking that as the base would make the next result
    // 1.4.
    if (playerAnimal) swimInitialAnimSpeed = playerAnimal->swimSpeed.animator;
    Subscribe();
    CalculatePlayerStats();
}

void PlayerUpgrades::OnEnable() {
    // The first subscription waits for Start (the references come with it); this is a re-enable.
    if (started()) Subscribe();
}

void PlayerUpgrades::OnDisable() {
    Unsubscribe();
}

void PlayerUpgrades::Subscribe() {
    // Start and OnEnable both lead here; the flag keeps the handlers from being added twice.
    if (subscribed_) return;
    subscribed_ = true;
    UpgradeController::Upgraded.Add(this, &PlayerUpgrades::CalculatePlayerStats);
    characters_ = skillData ? skillData->characters : nullptr;
    if (characters_) {
        characters_->Added.Add(this, &PlayerUpgrades::CalculatePlayerStats);
        characters_->Removed.Add(this, &PlayerUpgrades::CalculatePlayerStats);
    }
}

void PlayerUpgrades::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    UpgradeController::Upgraded.Remove(this, &PlayerUpgrades::CalculatePlayerStats);
    if (characters_) {
        characters_->Added.Remove(this, &PlayerUpgrades::CalculatePlayerStats);
        characters_->Removed.Remove(this, &PlayerUpgrades::CalculatePlayerStats);
    }
    characters_.reset();
}

bool PlayerUpgrades::Inputs(PlayerStats::Inputs& in) const {
    // Both early returns come before the record is touched, so on false the caller's values are
    // unchanged.
    if (!skillData) return false;
    const auto me = skillData->GetPlayerStats();
    if (!me) return false;
    const Data::UpgradeData* upgrades = upgradeData.get();
    const Data::Home::HomeData* home = homeData.get();
    in.startLife = startLife;
    in.startAttackStrength = startAttackStrength;
    in.startHunterChanceToGetMoreFood = startHunterChanceToGetMoreFood;
    in.swimInitialAnimSpeed = swimInitialAnimSpeed;
    in.lifeLevel = Level(upgrades, "lifeUpgradeName");
    in.powerLevel = Level(upgrades, "powerUpgrName");
    in.runnerLevel = Level(upgrades, "runnerUpgrName");
    in.hunterLevel = Level(upgrades, "hunterUpgrName");
    in.lifePoints = me->LifeSkillPoints();
    in.energyPoints = me->EnergySkillPoints();
    in.attackPoints = me->AttackSkillPoints();
    in.babyAttackPoints = AttackPointsOf(*skillData, CharType::Baby);
    in.consortAttackPoints = AttackPointsOf(*skillData, CharType::Consort);
    in.homeSpeed = Home(home, ImprovementType::Speed);
    in.homeAttack = Home(home, ImprovementType::Attack);
    in.homeSwim = Home(home, ImprovementType::Swim);
    in.homeEnergy = Home(home, ImprovementType::Energy);
    in.homeLife = Home(home, ImprovementType::Life);
    return true;
}

void PlayerUpgrades::CalculatePlayerStats() {
    PlayerStats::Inputs in;
    if (!Inputs(in)) return;
    // For example, a start life of 20 with life level 3, 2 life points and 1 baby attack point
    // gives a maximum health of 20 + 6 + 10 + 1 = 37.
    const PlayerStats s = PlayerStats::Compute(in);
    Game::Player* p = player.get();
    if (p) {
        p->SetMaxEnergy(s.maxEnergy);
        p->SetEnergy(s.maxEnergy);
        p->SetMaxHealth(s.maxHealth);
        p->SetHealth(s.maxHealth);
    }
    currentHunterChanceToGetMoreFood = s.hunterChance;
    if (engine::AnimalController* animal = playerAnimal.get()) {
        animal->attackStrength = s.attackStrength;
        // Assigned, not added, and equal for the three gaits: runner level 2, home speed 1 and 3
        // energy points give 0.2 + 0.2 + 0.6 = 1.
        animal->walkSpeed.position = s.addedGaitSpeed;
        animal->trotSpeed.position = s.addedGaitSpeed;
        animal->runSpeed.position = s.addedGaitSpeed;
        animal->swimSpeed.animator = s.swimAnimSpeed;
    }
}

}  // namespace Mossgrove::Menu::Upgrades
