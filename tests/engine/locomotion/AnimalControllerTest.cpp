/*
 * Tests the controller alone, without input or navigation: a test writes the public flags, speeds
 * and axis, steps the physics and reads back position, state and animator parameters. Flags and
 * axis are plain state that stays as set over many steps, so a test that wants a single jump has
 * to clear the flag itself. Most expectations are worked out from speed, time and angle, so a
 * change of the default speeds or turn rates shows up here as wrong numbers.
 */
#include "LocomotionFixture.h"

using namespace engine;

namespace enginetest {
namespace {

using AnimalControllerTest = LocomotionTest;

TEST_F(AnimalControllerTest, StandsOnTheGroundAtItsHoverHeight) {
    FlatGround();
    AnimalController* fox = Animal(Vector3(0.f, 2.f, 0.f));  // dropped from 2 m
    int landed = 0;
    fox->Landed.Add([&] { ++landed; });
    Seconds(1.f);
    EXPECT_TRUE(fox->grounded());
    EXPECT_EQ(landed, 1);
    EXPECT_NEAR(Pos(fox).y, kHover, 0.01f);
    // A second look after another second: a body that slowly sinks, bounces or creeps sideways
    // would pass the first one.
    Seconds(1.f);
    EXPECT_NEAR(Pos(fox).y, kHover, 0.01f);
    EXPECT_NEAR(Pos(fox).x, 0.f, 1e-3f);
    EXPECT_EQ(fox->animState(), AnimalAnimState::Locomotion);
    EXPECT_TRUE(fox->animator()->GetBool("Stand"));
}

struct GaitCase {
    const char* name;
    AnimalGait gait;
    bool shift;
    float position;  // additive speed on the gait used
    float animator;  // animation multiplier on the gait used
    float expected;  // m/s once up to speed
};

TEST_F(AnimalControllerTest, GaitsMoveAtSpeedTimesAnimatorPlusPosition) {
    // The first three rows show the defaults of 1.5, 3 and 6 m/s. The others fix the order of the
    // sum: "sprint + both" is 6 * 1.5 + 0.5 = 9.5, whereas adding before multiplying would give (6
    // + 0.5) * 1.5 = 9.75.
    const GaitCase cases[] = {
        {"walk", AnimalGait::Walk, false, 0.f, 1.f, 1.5f},
        {"trot", AnimalGait::Trot, false, 0.f, 1.f, 3.f},
        {"sprint", AnimalGait::Walk, true, 0.f, 1.f, 6.f},
        {"walk + upgrades", AnimalGait::Walk, false, 0.6f, 1.f, 2.1f},
        {"race modifier", AnimalGait::Trot, false, 0.f, 2.2f, 6.6f},
        {"sprint + both", AnimalGait::Trot, true, 0.5f, 1.5f, 9.5f},
    };
    FlatGround();
    // Used as the start x: every case gets its own lane, 5 m beside the one before, and runs along
    // the z axis.
    float z = 0.f;
    for (const GaitCase& c : cases) {
        AnimalController* fox = Animal(Vector3(z, kHover, 0.f));
        z += 5.f;
        fox->movementGait = c.gait;
        // A reference, so the two writes below change the fox's own speeds. With shift on the run
        // speeds count, whatever the gait is.
        Speeds& used =
            c.shift ? fox->runSpeed : (c.gait == AnimalGait::Walk ? fox->walkSpeed : fox->trotSpeed);
        used.position = c.position;
        used.animator = c.animator;
        fox->Shift = c.shift;
        fox->SetMovementAxis(Vector3(0.f, 0.f, 1.f));
        Seconds(1.f);  // up to speed
        float start = Pos(fox).z;
        // Over exactly one second the distance in metres equals the speed in m/s.
        Seconds(1.f);
        EXPECT_NEAR(Pos(fox).z - start, c.expected, 0.05f) << c.name;
        EXPECT_NEAR(fox->velocity().z, c.expected, 0.05f) << c.name;
        EXPECT_NEAR(Pos(fox).y, kHover, 0.01f) << c.name;
        EXPECT_EQ(fox->sprinting(), c.shift) << c.name;
        float vertical = fox->animator()->GetFloat("Vertical");
        // The animator gets the gait's number, and 3 for a sprint even when the gait set is Walk
        // or Trot.
        EXPECT_FLOAT_EQ(vertical, c.shift ? 3.f : static_cast<float>(c.gait)) << c.name;
        EXPECT_FLOAT_EQ(fox->animator()->GetFloat("AnimSpeed"), c.animator) << c.name;
        Destroy(fox->gameObject());
        StepPhysics(1);
    }
}

TEST_F(AnimalControllerTest, TurnsTowardsAWorldDirectionAtTheGaitsRate) {
    FlatGround();
    AnimalController* fox = Animal();
    // Move takes a direction in the world, and the animal turns until it faces it. SetMovementAxis
    // is relative to the animal: x steers, z goes forward.
    fox->Move(Vector3(1.f, 0.f, 0.f));  // 90 degrees to the right
    StepPhysics(10);                    // 0.2 s at 180 deg/s: 36 degrees
    EXPECT_NEAR(fox->transform()->eulerAngles().y, 36.f, 0.5f);
    EXPECT_NEAR(fox->animator()->GetFloat("Horizontal"), 1.f, 1e-4f);
    Seconds(2.f);
    EXPECT_NEAR(fox->transform()->eulerAngles().y, 90.f, 0.5f);
    EXPECT_GT(Pos(fox).x, 3.f);
    fox->Move(Vector3(0.f));
    // It may take a moment to slow down, so x is read only after a second.
    Seconds(1.f);
    float x = Pos(fox).x;
    Seconds(1.f);
    EXPECT_NEAR(Pos(fox).x, x, 1e-3f);
}

TEST_F(AnimalControllerTest, AnAttacksAimTurnsItForAWhileThenTheSteeringHasItBack) {
    FlatGround();
    AnimalController* fox = Animal();
    auto* prey = GameObject::Create("Prey");
    prey->transform()->SetPosition(Vector3(3.f, 0.f, 0.f));  // 90 degrees to the right
    // The steering pulls the other way on purpose: if it still had a say during the aim, the yaw
    // after 0.2 s would fall short of 300 * 0.2 = 60 degrees.
    fox->SetMovementAxis(Vector3(-1.f, 0.f, 1.f));           // walking on, steering left
    fox->AimAttack(prey->transform());
    StepPhysics(10);  // 0.2 s at 300 deg/s
    EXPECT_NEAR(fox->transform()->eulerAngles().y, 60.f, 0.5f);
    EXPECT_GT(fox->velocity().z, 0.5f);  // it walks along its facing meanwhile
    StepPhysics(10);                     // there after 0.3 s; it keeps facing it until 0.45 s
    // The bearing is worked out anew because the fox has walked on while turning, and the prey is
    // no longer at exactly 90 degrees. From (0.1, 0.5), for example, it would lie at atan2(2.9,
    // -0.5), about 100 degrees. The arguments are x, then z, as yaw counts from +z towards +x.
    const Vector3 to = prey->transform()->position() - Pos(fox);
    EXPECT_NEAR(fox->transform()->eulerAngles().y, std::atan2(to.x, to.z) * Mathf::Rad2Deg, 1.f);
    // This ends 0.9 s after the aim began. The aim lasts 0.45 s, which leaves 0.45 s of steering,
    // or 81 degrees at 180 deg/s.
    Seconds(0.5f);  // the steering turns it left again at the gait's rate
    EXPECT_EQ(fox->attackAim(), nullptr);
    EXPECT_LT(fox->transform()->eulerAngles().y, 80.f);
}

TEST_F(AnimalControllerTest, JumpRisesToItsHeightAndLands) {
    FlatGround();
    AnimalController* fox = Animal();
    int jumped = 0, landed = 0;
    fox->Jumped.Add([&] { ++jumped; });
    fox->Landed.Add([&] { ++landed; });
    // Lets the animal settle on the ground, so that the landing counted below is the one after the
    // jump.
    StepPhysics(5);
    fox->Jump = true;
    StepPhysics(1);
    fox->Jump = false;
    EXPECT_FALSE(fox->grounded());
    float top = 0.f;
    bool sawJumpState = false, sawFall = false;
    // At most 2 s, so an animal that never comes down ends the loop and fails the grounded check.
    for (int i = 0; i < 100 && !fox->grounded(); ++i) {
        StepPhysics(1);
        top = std::max(top, Pos(fox).y);
        sawJumpState |= fox->InJumpState();
        sawFall |= fox->animState() == AnimalAnimState::Fall;
    }
    EXPECT_TRUE(fox->grounded());
    EXPECT_EQ(jumped, 1);
    EXPECT_EQ(landed, 1);
    // The origin rides at the hover height, so the top is 0.05 plus the jump height. The tolerance
    // covers the top being sampled only every 0.02 s.
    EXPECT_NEAR(top, kHover + fox->jumpHeight, 0.15f);
    EXPECT_TRUE(sawJumpState);
    EXPECT_TRUE(sawFall);
    EXPECT_NEAR(Pos(fox).y, kHover, 0.01f);
    Seconds(0.5f);
    EXPECT_FALSE(fox->InJumpState());
    EXPECT_EQ(jumped, 1);  // one jump for one press
}

TEST_F(AnimalControllerTest, DisablingFreezesItInTheAirUntilEnabledAgain) {
    FlatGround();
    AnimalController* fox = Animal();
    fox->SetMovementAxis(Vector3(0.f, 0.f, 1.f));
    StepPhysics(5);
    fox->Jump = true;
    // 0.2 s into the jump, while it is still well off the ground.
    StepPhysics(10);
    fox->Jump = false;
    ASSERT_FALSE(fox->grounded());
    Vector3 held = Pos(fox);
    fox->SetEnabled(false);
    // Longer than a whole jump takes, so an animal that was merely slowed would have landed by
    // now.
    Seconds(2.f);
    EXPECT_NEAR(Vec3::Distance(Pos(fox), held), 0.f, 1e-4f);
    fox->SetEnabled(true);
    Seconds(1.5f);
    EXPECT_TRUE(fox->grounded());
    // Nothing sets the axis again: the one given before the freeze has to survive it and carry the
    // animal on.
    EXPECT_GT(Pos(fox).z, held.z + 1.f);
    // Physics forces no longer move a kinematic body, so one left that way would not fall at the
    // next jump.
    EXPECT_FALSE(fox->GetComponent<Rigidbody>()->isKinematic());
}

TEST_F(AnimalControllerTest, WithoutABodyItMovesItsTransform) {
    FlatGround();
    // Only the capsule is there, so gravity, ground contact and walking all have to come from the
    // controller.
    AnimalController* fox = Animal(Vector3(0.f, 1.f, 0.f), /*withBody=*/false);
    Seconds(1.f);
    EXPECT_TRUE(fox->grounded());
    EXPECT_NEAR(Pos(fox).y, kHover, 0.01f);
    fox->SetMovementAxis(Vector3(0.f, 0.f, 1.f));
    Seconds(2.f);
    // A walk at 1.5 m/s would cover 3 m at most, so this also shows that the starting gait is a
    // faster one.
    EXPECT_GT(Pos(fox).z, 4.f);
}

TEST_F(AnimalControllerTest, DiesAtZeroLifeAndMovesNoMore) {
    FlatGround();
    AnimalController* fox = Animal();
    int died = 0;
    fox->Died.Add([&] { ++died; });
    fox->SetMovementAxis(Vector3(0.f, 0.f, 1.f));
    Seconds(1.f);
    fox->life = 0.f;
    StepPhysics(1);
    EXPECT_TRUE(fox->dead());
    // Taken one step after death and compared to within a millimetre: the animal must stop at
    // once, without running out as it does when steering ends.
    Vector3 at = Pos(fox);
    // All three requests stay up for the whole two seconds, and none may move the animal or take
    // it out of the death state.
    fox->Attack1 = true;
    fox->SetAction(2);
    fox->Jump = true;
    Seconds(2.f);
    EXPECT_EQ(died, 1);
    EXPECT_NEAR(Pos(fox).z, at.z, 1e-3f);
    EXPECT_NEAR(Pos(fox).y, kHover, 0.01f);
    EXPECT_EQ(fox->animState(), AnimalAnimState::Death);
    fox->life = 50.f;  // death is final
    Seconds(0.5f);
    EXPECT_TRUE(fox->dead());
    // The attack request was never cleared, yet no volume may be live on a dead animal.
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(Volume(fox, i)->triggerActive());
}

TEST_F(AnimalControllerTest, ActionPlaysUntilItsStateIsReached) {
    FlatGround();
    AnimalController* fox = Animal();
    StepPhysics(2);
    // What eating does: ask for action 2 every frame until the action state shows.
    fox->SetAction(2);
    int frames = 0;
    while (!fox->InActionState() && frames < 50) {
        fox->Action = true;
        fox->ActionID = 2;
        StepPhysics(1);
        ++frames;
    }
    ASSERT_TRUE(fox->InActionState());
    // The fixture's fades take 0.04 s, which is two steps, so four frames leave little room for a
    // late start.
    EXPECT_LE(frames, 4);
    EXPECT_EQ(fox->animator()->GetCurrentStateName(0), "Eat");
    // The request is withdrawn before the wait, so that a second round of eating can't be put down
    // to a flag still set.
    fox->Action = false;
    fox->ActionID = -1;
    Seconds(1.5f);  // Eat lasts 1.2 s
    EXPECT_FALSE(fox->InActionState());
    Seconds(1.f);
    EXPECT_FALSE(fox->InActionState());
}

TEST_F(AnimalControllerTest, ActionWaitsForTheGround) {
    FlatGround();
    AnimalController* fox = Animal();
    StepPhysics(2);
    fox->Jump = true;
    StepPhysics(1);
    fox->Jump = false;
    // Requested in mid-air, so it has to be kept until the landing and not be dropped.
    fox->SetAction(2);
    StepPhysics(10);
    EXPECT_TRUE(fox->InJumpState());
    EXPECT_FALSE(fox->InActionState());
    Seconds(1.5f);
    EXPECT_TRUE(fox->grounded());
    // This is 1.7 s after the request. The action lasts 1.2 s, so it can't have begun in the first
    // half second, while the animal was in the air.
    EXPECT_TRUE(fox->InActionState());
}

// Needs no ground, as no step is run: the names lead straight to the flags.
TEST_F(AnimalControllerTest, NamedInputsReachTheirFlags) {
    AnimalController* fox = Animal();
    for (const char* name : {"Shift", "Jump", "Attack1", "Action"}) {
        fox->SetInput(name, true);
        EXPECT_TRUE(fox->GetInput(name)) << name;
    }
    // An unknown name is ignored when set and reads as false.
    fox->SetInput("Fly", true);
    EXPECT_FALSE(fox->GetInput("Fly"));
    fox->Stop();
    EXPECT_FALSE(fox->Shift || fox->Jump || fox->Attack1 || fox->Action);
}

TEST_F(AnimalControllerTest, AddsTheStandardAnimatorWhenItHasNone) {
    auto* go = GameObject::Create("Bare");
    auto* animal = go->AddComponent<AnimalController>();
    // Checked without a step, so the animator has to be there as soon as AddComponent returns.
    ASSERT_NE(animal->animator(), nullptr);
    EXPECT_EQ(animal->animator()->runtimeAnimatorController(), AnimalAnimatorController::Default());
    EXPECT_EQ(AnimalAnimatorController::Default()->Validate(), "");
}

TEST_F(AnimalControllerTest, CloneMovesOnItsOwn) {
    FlatGround();
    AnimalController* fox = Animal();
    // Changed before the copy is made, to show that the clone takes over current values and not
    // the defaults.
    fox->walkSpeed.position = 0.5f;
    GameObject* copy = Instantiate(fox->gameObject(), Vector3(5.f, kHover, 0.f), Quat::identity());
    auto* twin = copy->GetComponent<AnimalController>();
    EXPECT_FLOAT_EQ(twin->walkSpeed.position, 0.5f);
    EXPECT_NE(twin->animator(), fox->animator());
    ASSERT_NE(twin->attackTrigger(3), nullptr);
    // References inside the animal must lead to the clone's own parts. If the twin still pointed
    // at the original's volumes or animator, its attacks would act on the wrong animal.
    EXPECT_NE(twin->attackTrigger(3), fox->attackTrigger(3));
    EXPECT_EQ(twin->attackTrigger(3)->animal(), twin);
    twin->SetMovementAxis(Vector3(0.f, 0.f, 1.f));
    Seconds(1.f);
    EXPECT_GT(Pos(twin).z, 1.f);
    EXPECT_NEAR(Pos(fox).z, 0.f, 1e-3f);
}

}  // namespace
}  // namespace enginetest
