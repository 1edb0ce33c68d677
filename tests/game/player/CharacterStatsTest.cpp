/*
 * Covers a unit's stats and the trigger volume that deals its damage. The stats tests call setters
 * and read the order of the events they raise. The damager tests fill the volume's target list in
 * two ways: by stepping physics until bodies overlap, or by calling the trigger handlers directly
 * for targets placed far outside it. An attack then goes to the first living entry of that list,
 * with the damage multiplied by the weapon's factor of 1.5.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/CharacterDamager.h"
#include "game/player/CharacterStats.h"
#include "game/player/IDamagable.h"

using namespace engine;
using Mossgrove::Game::CharacterDamager;
using Mossgrove::Game::CharacterStats;
using Mossgrove::Game::IDamagable;

namespace {

// Stands in for a damageable unit: it keeps the damage of each hit in order, and a test sets dead
// by hand, since hits do not kill it.
class Target : public Behaviour, public IDamagable {
public:
    std::vector<float> hits;
    bool dead = false;
    void GetHit(IDamagable*, float damage) override { hits.push_back(damage); }
    Transform* Position() const override { return transform(); }
    bool IsDead() const override { return dead; }
};

class Stats : public enginetest::EngineTest {};

// The handlers read the value back from the stats, so the recorded text shows that it was stored
// before the event was raised. Seven setter calls give six events, as setting the maximum raises
// none.
TEST_F(Stats, SettersStoreThenRaiseTheirOwnEvent) {
    auto* stats = GameObject::Create("Unit")->AddComponent<CharacterStats>();
    std::vector<std::string> events;
    stats->HealthChanged.Add([&] { events.push_back("health " + std::to_string(int(stats->Health()))); });
    stats->SpeedChanged.Add([&] { events.push_back("speed " + std::to_string(int(stats->Speed()))); });
    stats->RotationSpeedChanged.Add([&] { events.push_back("rotation"); });
    stats->DamageChanged.Add([&] { events.push_back("damage " + std::to_string(int(stats->Damage()))); });
    stats->JumpForceChanged.Add([&] { events.push_back("jump"); });

    stats->SetMaxHealth(50.f);
    // 80 is cut to the maximum of 50, and the event reports the 50.
    stats->SetHealth(80.f);   // capped
    stats->SetHealth(-10.f);  // no floor
    stats->SetSpeed(6.f);
    stats->SetRotationSpeed(90.f);
    stats->SetDamage(12.f);
    stats->SetJumpForce(3.f);
    EXPECT_EQ(events, (std::vector<std::string>{"health 50", "health -10", "speed 6", "rotation", "damage 12",
                                                "jump"}));
    EXPECT_FLOAT_EQ(stats->RotationSpeed(), 90.f);
    EXPECT_FLOAT_EQ(stats->JumpForce(), 3.f);

    stats->SetHealth(40.f);
    // The cap applies when health is set, not when the maximum falls, so 40 may stand above a
    // maximum of 10.
    stats->SetMaxHealth(10.f);  // leaves the health alone
    EXPECT_FLOAT_EQ(stats->Health(), 40.f);
}

class Damager : public enginetest::EngineTest {
protected:
    Damager() {
        owner = GameObject::Create("Unit");
        owner->transform()->SetPosition(Vector3(5.f, 0.f, 5.f));
        body = owner->AddComponent<BoxCollider>();
        // The owner is damageable and its body touches the volume, so without being left out it
        // could be hit by its own attack.
        self = owner->AddComponent<Target>();
        auto* volume = GameObject::Create("Damager");
        volume->transform()->SetParent(owner->transform(), false);
        volume->transform()->SetLocalPosition(Vector3(0.f, 0.f, 1.f));
        auto* box = volume->AddComponent<BoxCollider>();
        box->isTrigger = true;
        // Centred one unit ahead of the owner at (5, 0, 6), the box reaches from 4 to 6 in x and
        // from 5 to 7 in z.
        box->size = Vector3(2.f);
        damager = volume->AddComponent<CharacterDamager>();
        damager->character = owner->transform();
        damager->weaponMultiplierDamage = 1.5f;
        Step(0.02f);
    }
    Target* MakeTarget(const std::string& name, Vector3 at) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>()->size = Vector3(0.5f);
        return go->AddComponent<Target>();
    }
    // Gives the collider to pass to the trigger handlers by hand, with no physics step needed.
    Collider& BodyOf(Target* t) { return *t->GetComponent<Collider>(); }

    GameObject* owner = nullptr;
    BoxCollider* body = nullptr;
    Target* self = nullptr;
    CharacterDamager* damager = nullptr;
};

TEST_F(Damager, TargetsWalkingInAreListedInOrderAndTheOwnerNever) {
    Target* first = MakeTarget("First", Vector3(5.f, 0.f, 6.f));
    Step(0.02f);
    Step(0.02f);
    // Comes in after First has been listed, so the order of the list follows the order of
    // entering.
    Target* second = MakeTarget("Second", Vector3(5.4f, 0.f, 6.f));
    Step(0.02f);
    Step(0.02f);
    ASSERT_EQ(damager->damagables.size(), 2u);  // the owner's body touches the volume too
    EXPECT_EQ(damager->damagables[0].get(), first);
    EXPECT_EQ(damager->damagables[1].get(), second);

    for (int i = 0; i < 3; ++i) damager->Attack(self, 10.f);
    EXPECT_EQ(first->hits, (std::vector<float>{15.f, 15.f, 15.f}));  // one target per attack
    EXPECT_TRUE(second->hits.empty());
    EXPECT_TRUE(self->hits.empty());

    first->transform()->SetPosition(Vector3(50.f, 0.f, 50.f));  // walks out
    Step(0.02f);
    Step(0.02f);
    ASSERT_EQ(damager->damagables.size(), 1u);
    // With First gone the second target has moved to the front, and it takes the hit.
    damager->Attack(self, 10.f);
    EXPECT_EQ(second->hits.size(), 1u);
}

TEST_F(Damager, DeadTargetsAreSkippedAndOnlyPurgedWhenNobodyLives) {
    // At the origin both targets are outside the volume around (5, 0, 6), so entries come just
    // from the calls below.
    Target* a = MakeTarget("A", Vector3(0.f));
    Target* b = MakeTarget("B", Vector3(0.f));
    damager->OnTriggerEnter(BodyOf(a));
    damager->OnTriggerEnter(BodyOf(b));
    a->dead = true;
    damager->Attack(nullptr, 2.f);
    EXPECT_TRUE(a->hits.empty());
    EXPECT_EQ(b->hits, std::vector<float>{3.f});
    EXPECT_EQ(damager->damagables.size(), 2u);  // the dead one stays while someone lives

    b->dead = true;
    // Nobody on the list lives, so this attack clears it and hits no one; B keeps its single
    // earlier hit.
    damager->Attack(nullptr, 2.f);
    EXPECT_TRUE(damager->damagables.empty());
    EXPECT_EQ(b->hits.size(), 1u);
    damager->Attack(nullptr, 2.f);  // empty: nothing at all
}

TEST_F(Damager, TwoCollidersListATargetTwiceAndLeavingTakesOneOff) {
    Target* a = MakeTarget("A", Vector3(0.f));
    auto* second = a->gameObject()->AddComponent<BoxCollider>();
    damager->OnTriggerEnter(BodyOf(a));
    damager->OnTriggerEnter(*second);
    EXPECT_EQ(damager->damagables.size(), 2u);
    // The list holds one entry per collider, so leaving with one of two must keep the target
    // listed.
    damager->OnTriggerExit(*second);
    ASSERT_EQ(damager->damagables.size(), 1u);
    EXPECT_EQ(damager->damagables[0].get(), a);

    auto* plain = GameObject::Create("Rock")->AddComponent<BoxCollider>();
    damager->OnTriggerEnter(*plain);  // nothing damageable
    EXPECT_EQ(damager->damagables.size(), 1u);
}

TEST_F(Damager, ADestroyedTargetCountsAsGone) {
    Target* a = MakeTarget("A", Vector3(0.f));
    Target* b = MakeTarget("B", Vector3(0.f));
    damager->OnTriggerEnter(BodyOf(a));
    damager->OnTriggerEnter(BodyOf(b));
    Destroy(a->gameObject());
    // Destroying takes effect during the step, which leaves an entry whose target no longer
    // exists. The attack must pass over it and reach B with 4 * 1.5 = 6.
    Step(0.02f);
    damager->Attack(nullptr, 4.f);
    EXPECT_EQ(b->hits, std::vector<float>{6.f});
}

}  // namespace
