/*
 * Sends requests such as movement, attack and jump to a prefab-built unit, steps the engine in
 * 0.02 s frames and reads back velocity, animator state, health and events. Since a request takes
 * effect only when frames run, the tests set it first, step, and then check. Event handlers
 * capture local counters by reference and are registered under the test object, so each test
 * removes them before its counters go out of scope. The last test builds no unit and only loads a
 * broken animator file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "CharacterFixture.h"
#include "TempDir.h"
#include "engine/anim/Animator.h"
#include "game/data/ContentError.h"
#include "game/data/ContentLoader.h"
#include "game/destructibles/DestructiblePrefabs.h"
#include "game/player/CharacterStats.h"

using namespace engine;
using namespace Mossgrove::Game;

namespace charactertest {
namespace {

// Heading in degrees, 0 along +z and growing towards +x: a forward of (1, 0, 0) gives atan2(1, 0),
// or 90. Values jump at ±180, so a difference of two is only a plain turn when the unit faces well
// away from -z.
float Yaw(const Transform* t) {
    const Vector3 f = t->forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

TEST_F(CharacterTest, WalksPastOneFifthOfInputAndTurnsOnlyPastOneQuarter) {
    // In the first row 0.15 × 4 gives a speed of 0.6 and 0.02 × 90 × 0.3 a turn of 0.54 degrees. A
    // vertical of 0.15 is under one fifth by itself and still walks, so the horizontal input
    // counts towards that threshold although only the vertical one sets the speed.
    struct Case {
        float vertical, horizontal;
        float speed;  // horizontal speed after the frame, of stats.speed 4
        float turn;   // degrees this frame: dt × 90 × horizontal
        const char* state;
    } cases[] = {
        {0.15f, 0.3f, 0.15f * 4.f, 0.02f * 90.f * 0.3f, "Move"},  // walks slowly and turns
        {0.15f, 0.22f, 0.15f * 4.f, 0.f, "Move"},                 // walks straight
        {0.f, -1.f, 0.f, -0.02f * 90.f, "Move"},                  // turns on the spot
        {0.1f, 0.1f, 0.f, 0.f, "Idle"},                           // below both thresholds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vertical << ", " << c.horizontal);
        CharacterPrefab::Parts unit = Unit();
        ASSERT_TRUE(UntilGrounded(unit.character));
        Frames(5);
        const float yaw = Yaw(unit.root->transform());
        unit.character->SetVertical(c.vertical);
        unit.character->SetHorizontal(c.horizontal);
        // Exactly one frame, because the expected turn is that of a single time step.
        Frames(1);
        const Vector3 v = unit.body->velocity();
        EXPECT_NEAR(std::hypot(v.x, v.z), c.speed, 1e-3f);
        EXPECT_NEAR(Yaw(unit.root->transform()) - yaw, c.turn, 1e-3f);
        Frames(10);  // past the cross-fade
        EXPECT_EQ(unit.root->GetComponent<Animator>()->GetCurrentStateName(0), c.state);
        // The next case builds its unit at the same spot, so a frame runs for this one to go
        // first.
        Destroy(unit.root);
        Frames(1);
    }
}

TEST_F(CharacterTest, AnAttackPressedInTheAirWaitsForTheLanding) {
    CharacterPrefab::Parts unit = Unit(Vector3(0.f, 2.f, 0.f));
    int attacks = 0;
    unit.character->Attacked.AddOwned(this, [&] { ++attacks; });
    Frames(1);
    unit.character->SetAttack(true);
    // Until the landing the request must stay pending, with no attack raised. The height check
    // ends the test if the unit climbs instead of falling.
    while (!unit.character->grounded) {
        EXPECT_EQ(attacks, 0);
        EXPECT_TRUE(unit.character->Attack());
        ASSERT_LT(unit.root->transform()->position().y, 3.f);
        Frames(1);
    }
    // The landing frame itself.
    EXPECT_EQ(attacks, 1);
    // The swing uses up the request, so one press gives one attack.
    EXPECT_FALSE(unit.character->Attack());
    EXPECT_TRUE(unit.character->justAttacked());
    unit.character->Attacked.RemoveAll(this);
}

TEST_F(CharacterTest, AJumpHeldThroughTheCooldownFiresOnTheFirstFreeGroundedFrame) {
    CharacterPrefab::Parts unit = Unit();
    ASSERT_TRUE(UntilGrounded(unit.character));
    Frames(5);
    int jumps = 0;
    unit.character->Jumped.AddOwned(this, [&] { ++jumps; });
    unit.character->SetJump(true);
    Frames(1);
    ASSERT_EQ(jumps, 1);
    // The first jump has consumed its request, so the press below is a new one that has to wait.
    EXPECT_FALSE(unit.character->Jump());
    unit.character->SetJump(true);  // pressed again at once
    float airborne = 0.f;
    int frame = 0;
    bool freeAndGroundedBefore = false;
    while (jumps == 1 && frame < 300) {
        // Whether the unit could jump in the coming frame, by what it knew in this one.
        freeAndGroundedBefore = unit.character->grounded && !unit.character->justJumped();
        Frames(1);
        ++frame;
        if (!unit.character->grounded) airborne += kDt;
        if (jumps == 1) {
            // While no second jump has come, the request must still be held. A frame that began
            // free and grounded and also ended grounded would mean a chance to jump was missed.
            EXPECT_TRUE(unit.character->Jump()) << "frame " << frame;
            EXPECT_FALSE(freeAndGroundedBefore && unit.character->grounded) << "frame " << frame;
        }
    }
    EXPECT_EQ(jumps, 2);
    EXPECT_GE(frame * kDt, Character::JUMP_COOLDOWN - 1e-4f);
    // Because the unit is in the air for longer than the cooldown, it is the landing that decides
    // when the second jump can fire.
    EXPECT_GT(airborne, Character::JUMP_COOLDOWN);  // the first jump outlasts the cooldown
    EXPECT_GT(unit.body->velocity().y, 1.f);        // off again
    unit.character->Jumped.RemoveAll(this);
}

TEST_F(CharacterTest, EachStateOfTheAnimatorLandsInItsStateOfTheMachine) {
    struct Case {
        ChracterAnimator::State state;
        const char* name;
    } cases[] = {
        {ChracterAnimator::State::Move, "Move"},   {ChracterAnimator::State::Attack, "Attack"},
        {ChracterAnimator::State::InAir, "InAir"}, {ChracterAnimator::State::Hit, "Hit"},
        {ChracterAnimator::State::Death, "Death"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterPrefab::Parts unit = Unit();
        unit.character->SetEnabled(false);  // nothing else sets a state
        Frames(2);
        auto* animator = unit.root->GetComponent<Animator>();
        EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");
        unit.animator->SetState(c.state);
        Frames(10);
        EXPECT_EQ(animator->GetCurrentStateName(0), c.name);
        unit.animator->SetState(ChracterAnimator::State::Idle);
        // Forty frames are 0.8 s, time for the one-off states to finish and blend back to Idle.
        Frames(40);
        // Back to rest from all but death, which keeps the unit down.
        EXPECT_EQ(animator->GetCurrentStateName(0),
                  c.state == ChracterAnimator::State::Death ? "Death" : "Idle");
        Destroy(unit.root);
        Frames(1);
    }
}

TEST_F(CharacterTest, EverySwingKnocksThePropsInReachEvenOneThatNeverLeftIt) {
    CharacterPrefab::Parts unit = Unit();
    // The unit stands at the origin facing +z, so this is straight ahead of it and a knock away
    // shows as positive z velocity.
    const Vector3 before(0.f, 0.f, 1.3f);
    GameObject* crate =
        DestructiblePrefabs::Build(DestructiblePrefabs::Kind::Crate, before, 0.f, GROUND_LAYER);
    ASSERT_TRUE(UntilGrounded(unit.character));
    Frames(5);
    // Held in front of the unit between the swings, so it never leaves the attack volume.
    auto pin = [&] {
        // Clearing the velocity matters for the second swing: without it, speed left from the
        // first could pass the check below.
        if (auto* body = crate->GetComponent<Rigidbody>()) body->SetVelocity(Vector3(0.f));
        crate->transform()->SetPositionAndRotation(before, Quat::identity());
    };
    for (int swing = 0; swing < 2; ++swing) {
        SCOPED_TRACE(swing);
        unit.character->SetAttack(true);
        Frames(1);
        // Looked up only after the swing, since the crate need not have a body before it is hit;
        // the pin allows for that too.
        auto* body = crate->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_GT(body->velocity().z, 2.f);  // away from the unit
        for (int i = 0; i < 30; ++i) {       // past the attack's cooldown
            pin();
            Frames(1);
        }
    }
}

TEST_F(CharacterTest, AHitLowersHealthCappedAtTheMaximumAndRaisesTheChange) {
    CharacterPrefab::Parts unit = Unit();
    Frames(1);
    int changes = 0;
    unit.stats->HealthChanged.AddOwned(this, [&] { ++changes; });
    // From 100, the hit leaves 70; adding 50 would make 120, which is capped at 100.
    unit.character->GetHit(nullptr, 30.f);
    EXPECT_FLOAT_EQ(unit.stats->Health(), 70.f);
    unit.character->AddHealth(50.f);
    EXPECT_FLOAT_EQ(unit.stats->Health(), 100.f);
    unit.character->GetHit(nullptr, -20.f);  // a negative hit heals, still capped
    EXPECT_FLOAT_EQ(unit.stats->Health(), 100.f);
    EXPECT_FALSE(unit.character->IsDead());
    unit.character->GetHit(nullptr, 100.f);
    EXPECT_TRUE(unit.character->IsDead());
    // One change for each of the four calls, including the negative hit that left health at 100.
    EXPECT_EQ(changes, 4);
    unit.stats->HealthChanged.RemoveAll(this);
}

TEST(CharacterAnimatorContent, ABrokenMachineNamesTheFileAndTheField) {
    enginetest::TempDir dir("character-content");
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before the loader reads it. Its only state is Idle, which leaves the transition to Run
    // without a target.
    std::ofstream(dir.path / ChracterAnimator::CONTROLLER_FILE)
        << R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "transitions": [{"to": "Run"}]}]}]})";
    Mossgrove::Data::ContentLoader::SetContentDir(dir.path.string());
    try {
        ChracterAnimator::LoadController();
        ADD_FAILURE() << "expected a content error";
    } catch (const Mossgrove::Data::ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(ChracterAnimator::CONTROLLER_FILE), std::string::npos) << what;
        // The path counts from zero and leads to the exact field, here the target of the first
        // transition.
        EXPECT_NE(what.find("layers[0].states[0].transitions[0].to"), std::string::npos) << what;
    }
    // The directory is set through a static call and would otherwise stay in force for tests that
    // run later.
    Mossgrove::Data::ContentLoader::SetContentDir("");
}

}  // namespace
}  // namespace charactertest
