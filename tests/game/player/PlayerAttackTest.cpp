/*
 * Tests a player's attack from the input flag to the hit, and the freeze that holds the animal in
 * the air while the game is paused. An attack opens a trigger volume for a while; what it touches
 * is hit first and then reported through EnemyAttacked. The volumes must start switched off, and a
 * test can open one before its first frame. The freeze listens to the time controller's events and
 * works by switching the animal's controller off and on.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameTimeController.h"
#include "game/player/PlayerAttackTrigger.h"
#include "game/player/PlayerFixAnimalFall.h"

using namespace engine;
using Mossgrove::Game::GameTimeController;
using Mossgrove::Game::IDamagable;
using Mossgrove::Game::PlayerAttackTrigger;

namespace playertest {
namespace {

class PlayerAttack : public PlayerTest {
protected:
    void SetUp() override {
        Ground();
        parts = MakePlayer();
        auto* go = GameObject::Create("Bot");
        // Just ahead of the player at the origin: the 0.4 box fills z from 0.7 to 1.1, where a
        // bite forward reaches it.
        go->transform()->SetPosition(Vector3(0.f, 0.5f, 0.9f));
        go->AddComponent<BoxCollider>()->size = Vector3(0.4f);
        bot = go->AddComponent<Dummy>();
        // Each volume reports for itself, so all of them feed one list and a test need not know
        // which one struck.
        for (PlayerAttackTrigger* t : parts.attackTriggers)
            t->EnemyAttacked.Add([this](IDamagable* target) { reported.push_back(target); });
        Step(kDt);
    }
    Mossgrove::Game::PlayerParts parts;
    Dummy* bot = nullptr;
    std::vector<IDamagable*> reported;
};

TEST_F(PlayerAttack, VolumesStartSwitchedOffAsTriggersOfThePlayer) {
    for (PlayerAttackTrigger* t : parts.attackTriggers) {
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->player.get(), player);
        EXPECT_TRUE(t->collider()->isTrigger);
        EXPECT_FALSE(t->collider()->enabled());
        EXPECT_FALSE(t->gameObject()->activeSelf());
        EXPECT_EQ(animal->attackTrigger(t->index), t);
    }
}

TEST_F(PlayerAttack, AnAttackHitsWithTheAttackStrengthThenReportsTheTarget) {
    // Raised from the fixture's 7 after the player was set up, so a hit of 9 shows that the
    // current strength is used and not a copy from setup.
    animal->attackStrength = 9.f;
    animal->Attack1 = true;
    Seconds(1.5f);
    ASSERT_EQ(bot->hits.size(), 1u);
    EXPECT_FLOAT_EQ(bot->hits[0].damage, 9.f);
    EXPECT_EQ(bot->hits[0].damager, player);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0], bot);
    EXPECT_FLOAT_EQ(player->Health(), 100.f);  // the player's own body is not a target
}

TEST_F(PlayerAttack, JumpsAndAttacksSoundTheirStart) {
    // Drops whatever sounded during setup.
    played.clear();
    animal->Attack1 = true;
    Seconds(1.5f);
    // Either of the two sounds may be picked, so the sum is checked: one attack, one whoosh.
    EXPECT_EQ(CountPlayed("whoosh1") + CountPlayed("whoosh2"), 1);
    animal->Jump = true;
    Step(kDt);
    animal->Jump = false;
    Seconds(1.5f);
    EXPECT_EQ(CountPlayed("jump2"), 1);
}

// Counts the attack volumes that reach its object.
class Touched : public Behaviour {
public:
    int count = 0;
    void OnTriggerEnter(Collider& other) override {
        // The comparison adds 1 for an attack volume and 0 for other colliders, such as the
        // ground.
        count += other.GetComponent<PlayerAttackTrigger>() != nullptr;
    }
};

TEST_F(PlayerAttack, SomethingWithoutDamageIsTouchedButNotHit) {
    auto* touched = bot->gameObject()->AddComponent<Touched>();
    // Removes the component alone. The object keeps its box, so the volume still has something to
    // touch, but nothing damageable.
    Destroy(bot);
    Step(kDt);
    animal->Attack1 = true;
    Seconds(1.5f);
    EXPECT_EQ(touched->count, 1);  // the volume opened and reached it
    EXPECT_TRUE(reported.empty());
}

TEST_F(PlayerAttack, AVolumeWithoutAColliderWarnsWithItsName) {
    enginetest::LogCapture log;
    auto* go = GameObject::Create("BareVolume");
    go->transform()->SetParent(animal->transform(), false);
    go->AddComponent<PlayerAttackTrigger>()->index = 2;
    Step(kDt);
    EXPECT_TRUE(log.Contains("BareVolume"));
    EXPECT_TRUE(go->activeSelf());  // nothing to switch off
}

TEST_F(PlayerAttack, AVolumeOpenedBeforeItsFirstFrameStaysOnForTheWindow) {
    auto* go = GameObject::Create("LateVolume");
    // Inactive from the start, so the volume has not run its own start when it is opened below.
    go->SetActive(false);
    go->transform()->SetParent(animal->transform(), false);
    go->AddComponent<BoxCollider>()->isTrigger = true;
    auto* late = go->AddComponent<PlayerAttackTrigger>();
    late->SetTriggerActive(true);  // the controller opens a window on a volume never started
    // The first frame normally switches a volume off, and here it must leave the opened one on
    // while still finding its collider and player.
    Step(kDt);
    EXPECT_TRUE(late->triggerActive());
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(late->collider()->enabled());
    EXPECT_EQ(late->player.get(), player);
}

class FixAnimalFall : public PlayerTest {
protected:
    void SetUp() override {
        Ground();
        time = GameObject::Create("Time")->AddComponent<GameTimeController>();
        Mossgrove::Game::PlayerSetupDesc desc;
        desc.timeController = time;
        parts = MakePlayer(desc, Vector3(0.f, 6.f, 0.f));  // in the air
        Step(kDt);
    }
    // Resets the global time scale in case a failed test ends while paused.
    ~FixAnimalFall() override { engine::Time::timeScale = 1.f; }
    GameTimeController* time = nullptr;
    Mossgrove::Game::PlayerParts parts;
};

TEST_F(FixAnimalFall, PausedInTheAirTheAnimalHangsUntilResumed) {
    EXPECT_EQ(parts.fixFall->animal.get(), animal);
    time->Pause();
    EXPECT_FALSE(animal->enabled());
    time->Resume();
    EXPECT_TRUE(animal->enabled());

    // The freeze itself, with the world still stepping: the controller neither moves nor falls.
    const float before = animal->transform()->position().y;
    // Guards the check after it: an animal already on the ground would keep its height without a
    // freeze.
    ASSERT_GT(before, 3.f);
    // Raises the pause event alone, without the rest of Pause, so frames go on with running time
    // and just the freeze can hold the animal up.
    time->PauseE.Invoke();
    Seconds(1.f);
    EXPECT_NEAR(animal->transform()->position().y, before, 1e-3f);

    time->Resume();
    Seconds(1.5f);
    EXPECT_LT(animal->transform()->position().y, 0.5f);  // fell and landed
}

TEST_F(FixAnimalFall, ADestroyedFreezeNoLongerListens) {
    Destroy(parts.fixFall);
    // Lets the removal take effect, so the listener is gone before the pause is raised.
    Step(kDt);
    time->Pause();
    EXPECT_TRUE(animal->enabled());
    time->Resume();
}

}  // namespace
}  // namespace playertest
