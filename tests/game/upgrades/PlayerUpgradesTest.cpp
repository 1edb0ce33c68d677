// The player's statistics from upgrades, skill points, family and home improvements.
#include <memory>

#include "EngineTest.h"
#include "engine/locomotion/AnimalController.h"
#include "game/data/GameData.h"
#include "game/home/HomeData.h"
#include "game/player/Player.h"
#include "game/skills/SkillData.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeData.h"

using namespace engine;
using Mossgrove::Data::GameData;
using Mossgrove::Data::UpgradeData;
using Mossgrove::Data::UpgradeInfo;
using Mossgrove::Data::Home::HomeData;
using Mossgrove::Data::Home::Improvement;
using Mossgrove::Data::Home::ImprovementType;
using Mossgrove::Game::Player;
using Mossgrove::Menu::Upgrades::PlayerUpgrades;
using Mossgrove::Menu::Upgrades::UpgradeController;
using Mossgrove::Skills::CharacterSkills;
using Mossgrove::Skills::SkillData;

namespace {

// Builds the data tables but no player. Statistics are worked out on the player's first frame, so
// a test sets levels, points and improvements first and then calls SpawnPlayer, or changes them
// later and raises a signal.
class PlayerUpgradesTest : public enginetest::EngineTest {
protected:
    PlayerUpgradesTest() {
        registry = GameObject::Create("Registry")->AddComponent<GameData>();
        registry->upgradeData = std::make_shared<UpgradeData>();
        // These names are the keys by which SetLevel finds an upgrade; a name outside this list
        // has no entry to set.
        for (const char* name :
             {"lifeUpgradeName", "powerUpgrName", "runnerUpgrName", "hunterUpgrName", "economyUpgrName"}) {
            UpgradeInfo info;
            info.name = name;
            info.maxUpgradeLevel = 10;
            info.startPrice = 100;
            registry->upgradeData->elements.push_back(info);
        }
        registry->skillData = std::make_shared<SkillData>();
        // The list and this member share one record, so a test can still change the player's skill
        // points after the record was added.
        me =
            std::make_shared<CharacterSkills>("Player", SkillData::CharType::Player, SkillData::Gender::Male);
        registry->skillData->characters->AddRange(std::vector{me});
        registry->homeData = std::make_shared<HomeData>();
    }
    // The signal is static and outlives the test, so its listeners are dropped before the next one
    // raises it.
    ~PlayerUpgradesTest() override { UpgradeController::Upgraded.Clear(); }

    void SetLevel(const char* name, int level) {
        // Sets the level without paying. Where a player is already spawned, the tests follow this
        // with Buy or ForceUpgrade to have the statistics worked out again.
        registry->upgradeData->GetUpgradeByName(name)->SetCurrentUpgradeLevel(level);
    }
    void AddImprovement(ImprovementType type, int value, bool bought) {
        Improvement i;
        // The list size makes each name different: spot0, spot1 and so on.
        i.name = "spot" + std::to_string(registry->homeData->improvements.size());
        i.type = type;
        i.improveValue = value;
        i.bought = bought;
        registry->homeData->improvements.push_back(i);
    }
    std::shared_ptr<CharacterSkills> Member(SkillData::CharType type, int attackPoints) {
        // Only makes the record. It counts for nothing until the test adds it to the characters
        // list.
        auto c = std::make_shared<CharacterSkills>("m", type, SkillData::Gender::Female);
        c->skillAttackPoints = attackPoints;
        return c;
    }
    // The player's animal; its stats are computed on its first frame.
    void SpawnPlayer() {
        auto* go = GameObject::Create("Player");
        go->tag = "Player";
        animal = go->AddComponent<AnimalController>();
        // 50 is unlike the 20 that a player with no upgrades ends up with, so a test can tell an
        // untouched life value from a computed one.
        animal->life = 50.f;
        animal->swimSpeed.animator = 1.5f;
        player = go->AddComponent<Player>();
        upgrades = go->AddComponent<PlayerUpgrades>();
        Step();
    }

    GameData* registry = nullptr;
    std::shared_ptr<CharacterSkills> me;
    AnimalController* animal = nullptr;
    Player* player = nullptr;
    PlayerUpgrades* upgrades = nullptr;
};

TEST_F(PlayerUpgradesTest, EveryInputFeedsItsStatistic) {
    SetLevel("lifeUpgradeName", 2);
    SetLevel("powerUpgrName", 3);
    SetLevel("runnerUpgrName", 3);
    SetLevel("hunterUpgrName", 3);
    me->skillLifePoints = 1;
    me->skillEnergyPoints = 2;
    me->skillAttackPoints = 2;
    registry->skillData->characters->AddRange(std::vector{Member(SkillData::CharType::Baby, 3),
                                                          Member(SkillData::CharType::Baby, 1),
                                                          Member(SkillData::CharType::Consort, 2)});
    AddImprovement(ImprovementType::Attack, 5, true);
    AddImprovement(ImprovementType::Attack, 10, true);
    AddImprovement(ImprovementType::Attack, 100, false);  // not bought: adds nothing
    AddImprovement(ImprovementType::Life, 4, true);
    AddImprovement(ImprovementType::Energy, 6, true);
    AddImprovement(ImprovementType::Speed, 4, true);
    AddImprovement(ImprovementType::Swim, 5, true);
    SpawnPlayer();

    // 5 for each of the 2 energy points, a base of 20 and 6 from the home improvement: 36.
    EXPECT_EQ(player->MaxEnergy(), 5.f * 2 + 20 + 6);
    EXPECT_EQ(player->Energy(), 36.f);
    // Base 20, 2 per life level, 5 per life point, then the attack points of both babies and of
    // the consort, then 4 from the home: 20 + 4 + 5 + 4 + 2 + 4 = 39. Family attack points feed
    // the player's health here.
    EXPECT_EQ(player->MaxHealth(), 20.f + 2 * 2 + 5 * 1 + (3 + 1) + 2 + 4);
    EXPECT_EQ(player->Health(), 39.f);
    // 0.05 + 0.2 x 3 in single precision is a hair above 0.65, not the float nearest to 0.65.
    EXPECT_EQ(upgrades->currentHunterChanceToGetMoreFood, 0.650000036f);
    EXPECT_NE(upgrades->currentHunterChanceToGetMoreFood, 0.65f);
    // 1 + 0.4 x 3 + 0.4 x 2 + 0.2 x 15: the two bought attack improvements add 3.
    EXPECT_FLOAT_EQ(animal->attackStrength, 6.f);
    // 0.1 x 3 + 0.2 x 4 + 0.2 x 2 on all three land gaits.
    EXPECT_FLOAT_EQ(animal->walkSpeed.position, 1.5f);
    EXPECT_EQ(animal->trotSpeed.position, animal->walkSpeed.position);
    EXPECT_EQ(animal->runSpeed.position, animal->walkSpeed.position);
    // The swim improvement goes into the animation speed alone; the swimming position speed stays
    // 0.
    EXPECT_EQ(animal->swimSpeed.position, 0.f);
    // The swim animation starts from what the gait had on the first frame.
    EXPECT_FLOAT_EQ(animal->swimSpeed.animator, 1.5f + 0.04f * 5);
}

TEST_F(PlayerUpgradesTest, NoPlayerRecordLeavesEverythingAlone) {
    // Cleared before the player is spawned, so the first computation already finds no record.
    // Health then stays at the animal's own 50, and no upgrade base of 20 replaces it.
    registry->skillData->characters->Clear();
    SpawnPlayer();
    EXPECT_EQ(player->MaxHealth(), 50.f);
    EXPECT_EQ(player->MaxEnergy(), 10.f);
    EXPECT_EQ(animal->attackStrength, 1.f);
    EXPECT_EQ(upgrades->currentHunterChanceToGetMoreFood, 0.f);
}

TEST_F(PlayerUpgradesTest, APurchaseRecomputesAndRefillsAHurtPlayer) {
    SpawnPlayer();
    ASSERT_EQ(player->MaxHealth(), 20.f);
    player->SetHealth(3.f);
    player->SetEnergy(1.f);
    int healthEvents = 0;
    // Subscribed after the health was lowered to 3, so that change is not counted and the single
    // event comes from the purchase.
    player->HealthChanged.Add([&] { ++healthEvents; });

    SetLevel("lifeUpgradeName", 1);
    // Buy is given only a price and does not raise the level, which is why the level is set first.
    // A price of 0 leaves just the signal to matter.
    UpgradeController::Buy(0);
    EXPECT_EQ(player->MaxHealth(), 22.f);
    // The refill goes to the new maximum, 20 + 2 x 1 = 22, and not to the old 20. Energy is filled
    // up as well, from 1 to 20.
    EXPECT_EQ(player->Health(), 22.f);
    EXPECT_EQ(player->Energy(), 20.f);
    EXPECT_EQ(healthEvents, 1);

    // Recomputing again adds nothing on top (the swim speed starts from its first-frame value).
    UpgradeController::ForceUpgrade();
    EXPECT_EQ(player->MaxHealth(), 22.f);
    EXPECT_EQ(animal->swimSpeed.animator, 1.5f);
}

TEST_F(PlayerUpgradesTest, FamilyChangesRecomputeUntilDisabled) {
    SpawnPlayer();
    auto baby = Member(SkillData::CharType::Baby, 3);
    // Adding to the list or removing from it is enough: the maximum is right straight after the
    // call, with no frame stepped and no signal raised by the test.
    registry->skillData->characters->Add(baby);
    EXPECT_EQ(player->MaxHealth(), 23.f);
    registry->skillData->characters->Remove(baby);
    EXPECT_EQ(player->MaxHealth(), 20.f);

    upgrades->SetEnabled(false);
    registry->skillData->characters->Add(baby);
    SetLevel("lifeUpgradeName", 5);
    UpgradeController::ForceUpgrade();
    // Neither the new baby nor the signal gets through while the component is off, so the old
    // figure stands.
    EXPECT_EQ(player->MaxHealth(), 20.f);

    // Switched on again it listens again; the next change brings everything up to date.
    upgrades->SetEnabled(true);
    UpgradeController::ForceUpgrade();
    // Both changes missed while it was off are in: 2 x 5 from the life level and 3 from the baby,
    // 33 in all.
    EXPECT_EQ(player->MaxHealth(), 20.f + 10 + 3);
}

}  // namespace
