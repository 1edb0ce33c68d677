/*
 * Feeds the input system virtual axes and buttons and follows them through the input component to
 * the animal. The component reads its rows once a frame, then calls a hook in which a derived
 * class may overrule them, and the controller acts on the result in the physics step. The virtual
 * inputs are shared by the whole process, so the fixture clears them when a test ends.
 */
#include "LocomotionFixture.h"
#include "engine/input/Input.h"
#include "engine/locomotion/AnimalInput.h"

using namespace engine;

namespace enginetest {
namespace {

// The sprint gate a game adds: sprint only with energy to spare, and softer steering then.
class GatedInput : public AnimalInput {
public:
    float energy = 10.f;
    bool speedUp = false;

protected:
    void OnInputsRead() override {
        InputRow* row = FindInput("Shift");
        // With the row missing or off, neither speedUp nor the animal's Shift is touched: both
        // keep their last values.
        if (!row || !row->active) return;
        if (GetButton(*row) && energy > 2.f) {
            speedUp = true;
            animal()->SetInput("Shift", true);
            // Squares the steering but keeps its sign, then takes a tenth off: 0.5 becomes 0.225
            // and -0.5 becomes -0.225, while a full 1 still gives 0.9.
            horizontal = horizontal * 0.9f * std::fabs(horizontal);
        } else {
            // Shift stays set until someone clears it, so letting go of the button or running low
            // on energy has to do so here.
            animal()->SetInput("Shift", false);
            speedUp = false;
        }
    }
};

class AnimalInputTest : public LocomotionTest {
protected:
    ~AnimalInputTest() override { Input::ClearVirtual(); }
    void SetUp() override {
        FlatGround();
        fox = Animal();
        // Set explicitly, as the distances below are meant for a walk at 1.5 m/s.
        fox->movementGait = AnimalGait::Walk;
        input = fox->gameObject()->AddComponent<GatedInput>();
    }
    AnimalController* fox = nullptr;
    GatedInput* input = nullptr;
};

TEST_F(AnimalInputTest, AxesWalkAndTurnWithoutACamera) {
    Input::SetVirtualAxis("Vertical", 1.f);
    Seconds(2.f);
    EXPECT_GT(Pos(fox).z, 2.5f);
    EXPECT_NEAR(Pos(fox).x, 0.f, 1e-3f);
    Input::SetVirtualAxis("Vertical", 0.f);
    Input::SetVirtualAxis("Horizontal", 1.f);
    Seconds(0.5f);
    EXPECT_GT(fox->transform()->eulerAngles().y, 60.f);  // turning right on the spot
}

TEST_F(AnimalInputTest, CameraRelativeMovement) {
    auto* cam = GameObject::Create("Camera");
    // The 30 degrees of pitch matter: the view direction points partly into the ground, and only
    // its level part may steer the animal.
    cam->transform()->SetRotation(Quat::Euler(30.f, 90.f, 0.f));  // looking down towards +x
    input->cameraTransform = cam->transform();
    Input::SetVirtualAxis("Vertical", 1.f);
    Seconds(3.f);
    EXPECT_GT(Pos(fox).x, 2.f);
    EXPECT_NEAR(fox->transform()->eulerAngles().y, 90.f, 1.f);
}

TEST_F(AnimalInputTest, SprintRowAndItsGate) {
    Input::SetVirtualAxis("Vertical", 1.f);
    Input::SetVirtualAxis("Horizontal", 0.5f);
    Input::SetVirtualButton("Sprint", true);
    Seconds(0.5f);
    EXPECT_TRUE(input->speedUp);
    EXPECT_TRUE(fox->Shift);
    EXPECT_TRUE(fox->sprinting());
    // Still 0.225 after 25 frames: the axis is read afresh each frame, otherwise the damping would
    // shrink the value again and again.
    EXPECT_NEAR(input->horizontal, 0.5f * 0.9f * 0.5f, 1e-5f);
    input->energy = 2.f;  // exactly 2 does not sprint
    Seconds(0.5f);
    EXPECT_FALSE(input->speedUp);
    EXPECT_FALSE(fox->Shift);
    EXPECT_FALSE(fox->sprinting());
    EXPECT_NEAR(input->horizontal, 0.5f, 1e-5f);
    input->energy = 10.f;
    input->FindInput("Shift")->active = false;  // no row: no sprint at all
    // The hook returns early without a row and no longer clears the flag, so the test does it. The
    // button itself stays pressed throughout.
    fox->Shift = false;
    Seconds(0.5f);
    EXPECT_FALSE(fox->sprinting());
}

TEST_F(AnimalInputTest, TapInAFrameWithoutAPhysicsStepStillJumps) {
    int jumped = 0;
    fox->Jumped.Add([&] { ++jumped; });
    StepPhysics(3);
    // The tap is over after one frame, but 20 frames of 0.005 s hold only about five physics
    // steps. The press has to be remembered until one of them runs.
    Input::TapVirtualButton("Jump");
    // 1/200 s frames: most of them run no physics step.
    for (int i = 0; i < 20; ++i) engine_.Step(0.005f);
    EXPECT_EQ(jumped, 1);
}

TEST_F(AnimalInputTest, AttackButtonAttacks) {
    int attacks = 0;
    fox->AttackStarted.Add([&](int) { ++attacks; });
    Input::TapVirtualButton("Fire1");
    // Longer than any attack lasts, so a tap that was not used up would show as a second one.
    Seconds(1.f);
    EXPECT_EQ(attacks, 1);
}

TEST_F(AnimalInputTest, RowsMayNameKeysAndUnknownNamesReadAsUp) {
    int jumped = 0;
    fox->Jumped.Add([&] { ++jumped; });
    input->FindInput("Jump")->input = "J";
    input->FindInput("Attack1")->input = "Fire9";
    // Starts after the rows are changed and before they are read. Several frames then look up the
    // unknown name, yet one line is all that may appear.
    LogCapture log;
    StepPhysics(3);
    Input::TapKey(KeyCode::J);
    StepPhysics(3);
    EXPECT_EQ(jumped, 1);
    ASSERT_EQ(log.lines.size(), 1u);  // the input system reports the unknown name, once
    EXPECT_NE(log.lines[0].find("'Fire9'"), std::string::npos);
}

TEST_F(AnimalInputTest, DisablingTheInputStopsTheAnimal) {
    Input::SetVirtualAxis("Vertical", 1.f);
    Input::SetVirtualButton("Sprint", true);
    Seconds(1.f);
    // The axis and the button stay pressed. The component has to release the animal when it is
    // switched off, or the last values would keep it running.
    input->SetEnabled(false);
    Seconds(1.f);  // eases to a stop
    float z = Pos(fox).z;
    Seconds(1.f);
    EXPECT_NEAR(Pos(fox).z, z, 1e-3f);
    EXPECT_FALSE(fox->Shift);
    input->SetEnabled(true);
    Seconds(1.f);
    EXPECT_GT(Pos(fox).z, z + 1.f);
}

}  // namespace
}  // namespace enginetest
