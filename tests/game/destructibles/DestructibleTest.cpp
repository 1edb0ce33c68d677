/*
 * Checks what a struck prop does: the push it gets, the score it pays, the dust it throws and the
 * reset that takes its body away. The fixture builds a scene without gravity and gathers the
 * scores in a list. The tests strike through Destructible or through Destroyer's trigger handler,
 * step the engine, and then look at the body, the dust and the list. Results hang on the time
 * between strikes and steps, since resets come due while frames are stepped. The last test calls
 * KnockImpulse by itself and needs no scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ObjectPool.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/destructibles/Destroyer.h"
#include "game/destructibles/Destructible.h"
#include "game/destructibles/DestructiblePrefabs.h"
#include "game/hud/HudFixture.h"

using namespace engine;
using namespace Mossgrove::Game;

namespace {

// A striker that is only a place in the world.
class Striker : public Behaviour, public IDamagable {
public:
    void GetHit(IDamagable*, float) override {}
    Transform* Position() const override { return transform(); }
    bool IsDead() const override { return false; }
};

// Holds the scene and the scores for the tests that step the engine. Gravity and the object pool
// outlive a test, so the destructor has to put them back.
class Destructibles : public hudtest::FlowTest {
protected:
    static constexpr float kStep = 0.02f;  // one physics step per frame

    Destructibles() {
        MakeScene();
        // With a multiplier of 2 instead of 1, a score that skips the multiplication shows up in
        // awarded.
        state->scoresMultilplier = 2.f;
        state->ScoresChanged.AddOwned(this, [this](int s) { awarded.push_back(s); });
        Physics::gravity = Vector3(0.f);  // the props float where they are pushed
        DestructiblePrefabs::RegisterEffects(0);
    }
    ~Destructibles() override {
        // The handler captures this fixture, so it must be gone before the fixture is.
        state->ScoresChanged.RemoveAll(this);
        Physics::gravity = Vector3(0.f, -9.81f, 0.f);
        ObjectPool::Instance().Clear();
    }
    // Adding a half rounds to the nearest frame: a quotient of 9.9999 gives 10 steps, where a
    // plain cast would give 9.
    void For(float seconds) { engine_.StepFrames(static_cast<int>(seconds / kStep + 0.5f), kStep); }
    int DustAlive() const { return static_cast<int>(FindObjectsOfType<ParticleSystem>().size()); }

    std::vector<int> awarded;
};

// Knocks at 0 and 2 seconds start two resets, due 2 seconds apart. The first one settles the prop,
// and the second must leave it alone.
TEST_F(Destructibles, AKnockTwiceWithinTheResetScoresOnceAndTheFirstResetSettlesIt) {
    GameObject* crate = DestructiblePrefabs::Build(DestructiblePrefabs::Kind::Crate, Vector3(0.f), 0.f, 0);
    auto* prop = crate->GetComponent<Destructible>();
    EXPECT_TRUE(prop->IsDead());  // fighters pass it by
    std::vector<std::string> knocked;
    Destructible::Knocked.AddOwned(this, [&](const std::string& name) { knocked.push_back(name); });
    For(kStep);
    prop->Interract(Vector3(-3.f, 0.f, 0.f), 100.f);
    EXPECT_EQ(DustAlive(), 1);
    For(2.f);
    // Comes from the other side while the prop still counts as destroyed, so it adds neither a
    // score nor a name.
    prop->Interract(Vector3(3.f, 0.f, 0.f), 100.f);
    EXPECT_EQ(awarded, std::vector<int>{2 * Destructible::SCORE});
    EXPECT_EQ(knocked, std::vector<std::string>{"Crate"});
    // The handler writes to a local vector and Knocked outlasts the test, so it is removed before
    // the vector goes.
    Destructible::Knocked.RemoveAll(this);
    EXPECT_TRUE(prop->destroyed);
    // Stops 0.1 seconds short of the first reset; the next 0.2 seconds carry the clock 0.1 past
    // it.
    For(Destructible::RESET_DELAY - 2.f - 0.1f);
    EXPECT_NE(crate->GetComponent<Rigidbody>(), nullptr);
    For(0.2f);  // the first knock's reset: the dust goes back, the body goes
    EXPECT_EQ(DustAlive(), 0);
    EXPECT_EQ(crate->GetComponent<Rigidbody>(), nullptr);
    const Vector3 rest = crate->transform()->position();
    // The second reset falls due about 1.9 seconds into this wait.
    For(3.f);  // the second reset finds nothing to do
    EXPECT_EQ(crate->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(crate->transform()->position(), rest);
    EXPECT_EQ(awarded.size(), 1u);
}

TEST_F(Destructibles, AHitOfThePlayerPushesAwayFromItWithForceThreeHundred) {
    GameObject* stump =
        DestructiblePrefabs::Build(DestructiblePrefabs::Kind::Stump, Vector3(2.f, 0.f, 0.f), 0.f, 0);
    auto* player = GameObject::Create("Player")->AddComponent<Striker>();
    For(kStep);
    // The damage of 999 has no part in the push, which is measured against HIT_FORCE below.
    stump->GetComponent<Destructible>()->GetHit(player, 999.f);
    auto* body = stump->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), Destructible::BODY_MASS);
    // The velocity is read after a physics step has taken up the push.
    For(kStep);
    // From the player towards a point 2 units over the prop: (2, 2, 0) normalised, 300 / 50 long.
    const Vector3 v = body->velocity();
    // 300 over 50 is a speed of 6, and the slant shares it equally: 6 / 1.414 is about 4.24 along
    // x and along y.
    const float along = Destructible::HIT_FORCE / Destructible::BODY_MASS / std::sqrt(2.f);
    EXPECT_NEAR(v.x, along, 0.05f);
    EXPECT_NEAR(v.y, along, 0.05f);
    EXPECT_NEAR(v.z, 0.f, 1e-3f);
}

// Without a Destructible the Destroyer does the work itself, and nothing holds back a second
// score.
TEST_F(Destructibles, ATaggedObjectWithoutTheComponentScoresEveryTouchAndIsPhysicalThreeSeconds) {
    GameObject* pail = DestructiblePrefabs::Build(DestructiblePrefabs::Kind::Pail, Vector3(0.f), 0.f, 0);
    ASSERT_EQ(pail->GetComponent<Destructible>(), nullptr);
    GameObject* go = GameObject::Create("Destroyer");
    go->transform()->SetPosition(Vector3(0.f, 0.f, -1.f));
    auto* destroyer = go->AddComponent<Destroyer>();
    destroyer->explosionForce = 50.f;
    auto* untagged = GameObject::Create("Rock")->AddComponent<BoxCollider>();
    For(kStep);
    destroyer->OnTriggerEnter(*untagged);
    EXPECT_TRUE(awarded.empty());
    EXPECT_EQ(untagged->GetComponent<Rigidbody>(), nullptr);

    destroyer->OnTriggerEnter(*pail->GetComponent<BoxCollider>());
    For(1.f);
    destroyer->OnTriggerEnter(*pail->GetComponent<BoxCollider>());
    EXPECT_EQ(awarded, (std::vector<int>{2 * Destroyer::DEFAULT_SCORE, 2 * Destroyer::DEFAULT_SCORE}));
    ASSERT_NE(pail->GetComponent<Rigidbody>(), nullptr);
    EXPECT_GT(pail->GetComponent<Rigidbody>()->velocity().z, 0.f);  // away from the destroyer
    // Ends 0.1 seconds after the first touch's time is up. The second touch, a second later, has
    // not run out yet, so it did not prolong the first.
    For(Destroyer::DEFAULT_PHYSICAL_TIME - 1.f + 0.1f);
    EXPECT_EQ(pail->GetComponent<Rigidbody>(), nullptr);  // the first touch's timer
}

TEST_F(Destructibles, WithoutAnEffectTheFirstKnockLeavesThePropPhysicalUntilTheNext) {
    GameObject* basket = DestructiblePrefabs::Build(DestructiblePrefabs::Kind::Basket, Vector3(0.f), 0.f, 0);
    auto* prop = basket->GetComponent<Destructible>();
    // Must come before the knock. Without an effect, the first knock's reset leaves the body on,
    // and it takes a second knock to get it removed.
    prop->fxName.clear();
    For(kStep);
    prop->Interract(Vector3(0.f, 0.f, -2.f), 10.f);
    For(Destructible::RESET_DELAY + 1.f);
    EXPECT_NE(basket->GetComponent<Rigidbody>(), nullptr);
    prop->Interract(Vector3(0.f, 0.f, -2.f), 10.f);
    For(Destructible::RESET_DELAY + 0.1f);
    EXPECT_EQ(basket->GetComponent<Rigidbody>(), nullptr);
    // The second knock pays nothing, as the prop was still destroyed from the first.
    EXPECT_EQ(awarded, std::vector<int>{2 * Destructible::SCORE});
}

TEST(DestructibleImpulse, PointsFromTheStrikerToTwoUnitsOverThePropAndIsNoneOnTheSpot) {
    // The aim is (0, 2, 2), two units over the prop, so y and z get the same share: 300 / 1.414,
    // about 212 each.
    const Vector3 push = Destructible::KnockImpulse(Vector3(0.f), Vector3(0.f, 0.f, 2.f), 300.f);
    EXPECT_NEAR(glm::length(push), 300.f, 1e-3f);
    EXPECT_NEAR(push.y, push.z, 1e-3f);
    // Two units over the prop is (1, 2, 3), the striker's own place. There is no direction to
    // normalise, so the push must be zero.
    EXPECT_EQ(Destructible::KnockImpulse(Vector3(1.f, 2.f, 3.f), Vector3(1.f, 0.f, 3.f), 300.f),
              Vector3(0.f));
}

}  // namespace
