// Eating and picking up: the list of eatables in reach, the two buttons, the hunter chance, food
// items that wait for the eating action, and dead bots as food.
#include "BotFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "game/creatures/AnimalBot.h"
#include "game/creatures/Eatable.h"
#include "game/creatures/EatableBot.h"
#include "game/creatures/FoodController.h"
#include "game/data/MoneyData.h"
#include "game/upgrades/PlayerUpgrades.h"

using namespace engine;
using namespace bottest;
using Mossgrove::Game::AnimalBot;
using Mossgrove::Game::BotPrefabDesc;
using Mossgrove::Game::Eatable;
using Mossgrove::Game::FoodController;
using Mossgrove::Menu::Upgrades::PlayerUpgrades;

namespace {

class FoodTest : public BotTest {
protected:
    FoodTest() {
        // The player needs a body for the trigger volumes to see it.
        auto* capsule = player->gameObject()->AddComponent<CapsuleCollider>();
        capsule->center = Vector3(0.f, 0.5f, 0.f);
        capsule->radius = 0.3f;
        capsule->height = 1.f;
        PlacePlayer(Vector3(0.f));

        auto* canvas = DefaultControls::CreateCanvas();
        pickUp = DefaultControls::CreateButton(canvas->transform(), "PickUp", "Pick up");
        eat = DefaultControls::CreateButton(canvas->transform(), "Eat", "Eat");
        upgrades = GameObject::Create("Upgrades")->AddComponent<PlayerUpgrades>();
        food = GameObject::Create("Food")->AddComponent<FoodController>();
        food->pickUpFoodBtn = pickUp;
        food->eatFoodBtn = eat;
        food->player = player;
        food->playerUpgrades = upgrades;
        state->foodController = food;
        {
            PrefabScope scope;
            ObjectPool::Instance().Register("Berry", Mossgrove::Game::BuildFoodPrefab("Berry", 1.f));
            // Its volume holds a jumping animal.
            ObjectPool::Instance().Register("Melon", Mossgrove::Game::BuildFoodPrefab("Melon", 3.f));
        }
        player->maxHealth = 100.f;
        Seconds(1.f);  // the player's animal settles on the ground
        upgrades->currentHunterChanceToGetMoreFood = 0.f;
    }
    Eatable* Berry(Vector3 at, const char* kind = "Berry") {
        GameObject* go = ObjectPool::Instance().Acquire(kind, at, Quat::identity());
        auto* e = go->GetComponent<Eatable>();
        e->spawner.Reset(spawner);
        return e;
    }
    bool ButtonsShown() const {
        EXPECT_EQ(pickUp->gameObject()->activeSelf(), eat->gameObject()->activeSelf());
        return pickUp->gameObject()->activeSelf();
    }
    int Food() const { return registry->moneyData->Food(); }
    void Press(Button* b) { b->onClick.Invoke(); }
    // Steps until the player's animal is in the air after a jump.
    void JumpUp() {
        playerAnimal->Jump = true;
        for (int i = 0; i < 20 && !playerAnimal->InJumpState(); ++i) engine_.Step(Time::fixedDeltaTime);
        playerAnimal->Jump = false;
        ASSERT_TRUE(playerAnimal->InJumpState());
    }

    Button* pickUp = nullptr;
    Button* eat = nullptr;
    PlayerUpgrades* upgrades = nullptr;
    FoodController* food = nullptr;
};

TEST_F(FoodTest, BothButtonsConsumeTheOldestEatableAndHideWhenNothingIsLeft) {
    EXPECT_FALSE(ButtonsShown());
    Press(eat);  // nothing in reach: nothing happens
    EXPECT_TRUE(played.empty() || CountPlayed("eat") == 0);

    Eatable* first = Berry(Vector3(0.3f, 0.f, 0.f));
    Step(kDt);
    Eatable* second = Berry(Vector3(-0.3f, 0.f, 0.f));
    Step(kDt);
    ASSERT_EQ(food->eatables.size(), 2u);
    EXPECT_TRUE(ButtonsShown());

    const int foodBefore = Food();
    Press(pickUp);
    EXPECT_EQ(Food(), foodBefore + 1);  // hunter chance 0: exactly one portion
    ASSERT_EQ(food->eatables.size(), 1u);
    EXPECT_EQ(food->eatables[0].get(), static_cast<Mossgrove::Game::IEatable*>(second));
    EXPECT_TRUE(ButtonsShown());
    // The item waits for the animal's eating action, then goes back to its spawner.
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_EQ(playerAnimal->ActionID, Eatable::EAT_ACTION);
    Seconds(0.5f);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(spawner->returned, std::vector<std::string>{"Berry"});
    EXPECT_FALSE(playerAnimal->Action);
    EXPECT_EQ(playerAnimal->ActionID, -1);
    EXPECT_EQ(CountPlayed("eat"), 0);  // picking up is silent

    player->SetHealth(96.f);
    Press(eat);
    EXPECT_EQ(player->Health(), 100.f);  // +10, capped at the maximum
    EXPECT_EQ(me->CurrentXp(), 2);
    EXPECT_EQ(Food(), foodBefore + 1);
    EXPECT_TRUE(food->eatables.empty());
    EXPECT_FALSE(ButtonsShown());
    ASSERT_EQ(CountPlayed("eat"), 1);
    EXPECT_GE(played.back().volume, 0.5f);
    EXPECT_LE(played.back().volume, 0.7f);
}

TEST_F(FoodTest, TheHunterChanceGivesExtraPortions) {
    struct Case {
        float chance, r1, r2;
        int portions;
    };
    const Case cases[] = {
        {0.f, 0.f, 0.f, 1},    {0.4f, 0.39f, 0.f, 2}, {0.4f, 0.41f, 0.f, 1}, {0.4f, 0.4f, 0.f, 1},
        {1.5f, 1.f, 0.49f, 3}, {1.5f, 1.f, 0.5f, 2},  {1.5f, 0.f, 1.f, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoodController::PortionsFor(c.chance, c.r1, c.r2), c.portions)
            << c.chance << " " << c.r1 << " " << c.r2;

    // Above 2 every draw gives the third portion.
    upgrades->currentHunterChanceToGetMoreFood = 2.5f;
    const int before = Food();
    for (int i = 0; i < 3; ++i) {
        Berry(Vector3(0.f));
        Step(kDt);
        Press(pickUp);
        Seconds(0.5f);
    }
    EXPECT_EQ(Food(), before + 9);
}

TEST_F(FoodTest, InTheAirTheRewardIsGivenButTheItemStaysUntilThePlayerComesBack) {
    Eatable* melon = Berry(Vector3(0.2f, 0.f, 0.f), "Melon");
    Step(kDt);
    ASSERT_TRUE(ButtonsShown());
    player->SetHealth(50.f);
    JumpUp();
    Press(eat);
    EXPECT_EQ(player->Health(), 60.f);
    EXPECT_EQ(me->CurrentXp(), 2);
    EXPECT_FALSE(ButtonsShown());
    Seconds(1.f);  // landed, still standing in the item's volume
    EXPECT_TRUE(melon->gameObject()->activeSelf());
    EXPECT_FALSE(ButtonsShown());
    EXPECT_TRUE(spawner->returned.empty());

    PlacePlayer(Vector3(10.f, 0.f, 0.f));
    Seconds(0.5f);
    PlacePlayer(Vector3(0.f));
    Seconds(0.5f);
    EXPECT_TRUE(ButtonsShown());
}

class BodyTest : public FoodTest {
protected:
    AnimalBot* Wolf(Vector3 at) {
        BotPrefabDesc d;
        d.name = "Wolf";
        d.health = 10.f;
        d.damage = 0.f;
        d.eatRadius = 1.5f;
        return Spawn<AnimalBot>(d, at);
    }
};

TEST_F(BodyTest, ABotKilledWithThePlayerOverItIsOfferedAtOnce) {
    AnimalBot* wolf = Wolf(Vector3(1.f, 0.f, 0.f));
    Step(kDt);
    EXPECT_FALSE(ButtonsShown());  // alive: not food
    wolf->GetHit(player, 20.f);
    EXPECT_TRUE(ButtonsShown());
    EXPECT_TRUE(wolf->eatableBot->playerInTrigger);

    // Eaten in the air as well: a body goes at once, whatever the animal does.
    JumpUp();
    Press(eat);
    EXPECT_FALSE(wolf->gameObject()->activeSelf());
    EXPECT_FALSE(ButtonsShown());
    EXPECT_EQ(spawner->returned, std::vector<std::string>{"Wolf"});
    EXPECT_EQ(me->CurrentXp(), 10 + 2);
    Seconds(21.f);
    EXPECT_EQ(spawner->returned.size(), 1u);
}

TEST_F(BodyTest, ABodyGoingBackToThePoolWhileInReachIsWithdrawn) {
    AnimalBot* wolf = Wolf(Vector3(8.f, 0.f, 0.f));
    Step(kDt);
    wolf->GetHit(player, 20.f);
    Seconds(1.f);
    EXPECT_FALSE(ButtonsShown());  // dead, but the player is not over it

    PlacePlayer(Pos(wolf));
    Seconds(0.5f);
    EXPECT_TRUE(ButtonsShown());
    Seconds(19.f);
    EXPECT_FALSE(wolf->gameObject()->activeSelf());
    EXPECT_FALSE(ButtonsShown());
    EXPECT_TRUE(food->eatables.empty());
}

}  // namespace
