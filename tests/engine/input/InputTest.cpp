#include <gtest/gtest.h>

#include <functional>

#include "EngineTest.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

using namespace engine;

namespace {

// Records, from inside Update, what a game script would see each frame (edges belong to the
// frame: between frames nothing reads as just pressed).
struct ButtonProbe : Behaviour {
    std::string button = "Jump";
    std::vector<std::string> frames;  // "D" down, "H" held, "U" up, "-" nothing
    std::function<void()> read;       // extra reads for this frame
    void Update() override {
        if (read) read();
        std::string s;
        if (Input::GetButtonDown(button)) s += "D";
        if (Input::GetButton(button)) s += "H";
        if (Input::GetButtonUp(button)) s += "U";
        frames.push_back(s.empty() ? "-" : s);
    }
};

class InputFrames : public enginetest::EngineTest {
protected:
    InputFrames() {
        probe = GameObject::Create("Probe")->AddComponent<ButtonProbe>();
        Step();
        probe->frames.clear();
    }
    // One frame, with `read` run inside it.
    void StepReading(std::function<void()> read) {
        bool ran = false;
        probe->read = [&] {
            ran = true;
            read();
        };
        Step();
        probe->read = nullptr;
        EXPECT_TRUE(ran) << "the reads ran inside the frame";
    }
    ButtonProbe* probe;
};

// A ramp of 3 units per second toward the held direction, 3 back, and a snap through zero.
TEST_F(InputFrames, KeyAxesRampAndSnapOnReversal) {
    const float dt = 0.05f;  // each frame moves 0.15
    Input::FeedKey(KeyCode::D, true);
    Step(dt);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.15f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.f);
    StepFrames(3, dt);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.6f, 1e-5f);
    StepFrames(10, dt);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.f) << "stops at full";

    Input::FeedKey(KeyCode::D, false);
    Input::FeedKey(KeyCode::LeftArrow, true);  // reversal: back to 0 first, then toward -1
    Step(dt);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.15f, 1e-5f);
    Input::FeedKey(KeyCode::LeftArrow, false);
    Step(dt);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.f, 1e-5f) << "gravity pulls back to rest";

    // Both directions at once cancel; W and S drive the other axis, +1 forward.
    Input::FeedKey(KeyCode::W, true);
    Input::FeedKey(KeyCode::A, true);
    Input::FeedKey(KeyCode::D, true);
    StepFrames(20, dt);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.f);
}

// Edges last exactly one frame, whoever fed them and whenever; quick taps are not lost.
TEST_F(InputFrames, ButtonsGoDownHeldUpAcrossFrames) {
    struct Case {
        const char* what;
        std::function<void(int frame)> feed;
        std::vector<std::string> expected;
    } cases[] = {
        {"press, hold, release",
         [](int f) {
             if (f == 0) Input::FeedKey(KeyCode::Space, true);
             if (f == 3) Input::FeedKey(KeyCode::Space, false);
         },
         {"DH", "H", "H", "U", "-"}},
        {"a tap between two frames is held for one frame",
         [](int f) {
             if (f == 1) Input::TapKey(KeyCode::Space);
         },
         {"-", "DH", "U", "-", "-"}},
        {"second key of the same button while the first is held is not a new press",
         [](int f) {
             if (f == 0) Input::FeedKey(KeyCode::Space, true);
             if (f == 1) Input::FeedGamepadButton(GamepadButton::A, true);
             if (f == 2) Input::FeedKey(KeyCode::Space, false);
             if (f == 3) Input::FeedGamepadButton(GamepadButton::A, false);
         },
         {"DH", "H", "H", "U", "-"}},
        {"on-screen button",
         [](int f) {
             if (f == 0) Input::SetVirtualButton("Jump", true);
             if (f == 2) Input::SetVirtualButton("Jump", false);
         },
         {"DH", "H", "U", "-", "-"}},
        {"tap, tap: two presses",
         [](int f) {
             if (f == 0) {
                 Input::TapVirtualButton("Jump");
                 Input::TapVirtualButton("Jump");
             }
         },
         {"DH", "U", "DH", "U", "-"}},
    };
    for (auto& c : cases) {
        probe->frames.clear();
        for (int f = 0; f < 5; ++f) {
            c.feed(f);
            Step();
        }
        EXPECT_EQ(probe->frames, c.expected) << c.what;
        Input::ReleaseAll();
        Input::ClearVirtual();
        StepFrames(2);
    }
}

// A press fed from inside a frame (a scripted player's Update) is seen by every script in the
// next frame, not by half of the current one.
TEST_F(InputFrames, FeedsDuringAFrameTakeEffectInTheNext) {
    struct Feeder : Behaviour {
        int frame = 0;
        void Update() override {
            if (frame++ == 0) Input::TapVirtualButton("Jump");
        }
    };
    GameObject::Create("Feeder")->AddComponent<Feeder>();
    StepFrames(4);
    EXPECT_EQ(probe->frames, (std::vector<std::string>{"-", "DH", "U", "-"}));
    EXPECT_FALSE(Input::GetButtonDown("Jump")) << "between frames nothing is just pressed";
}

TEST_F(InputFrames, KeysMouseAndText) {
    Input::FeedKey(KeyCode::LeftShift, true);
    Input::FeedMouseButton(0, true);
    Input::FeedMouseMotion(100, 50, 4, -2);
    Input::FeedMouseMotion(110, 45, 10, -5);
    Input::FeedScroll(1.f);
    Input::FeedText("Лис");
    Input::FeedText("а");
    Input::FeedKey(KeyCode::Backspace, true);
    StepReading([] {
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
        EXPECT_TRUE(Input::GetButton("Sprint"));
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        EXPECT_TRUE(Input::GetButtonDown("Fire1"));
        EXPECT_EQ(Input::mousePosition(), Vector2(110, 45));
        EXPECT_NEAR(Input::GetAxis("Mouse X"), 1.4f, 1e-5f);
        EXPECT_NEAR(Input::GetAxis("Mouse Y"), -0.7f, 1e-5f);
        EXPECT_EQ(Input::mouseScrollDelta().y, 1.f);
        EXPECT_EQ(Input::inputString(), "Лиса\b");
        EXPECT_EQ(Input::keysDown(),
                  (std::vector<KeyCode>{KeyCode::LeftShift, KeyCode::Mouse0, KeyCode::Backspace}));
    });
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftShift)) << "between frames nothing is just pressed";
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f) << "nor moved";
    StepReading([] {
        EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftShift));
        EXPECT_EQ(Input::GetAxis("Mouse X"), 0.f) << "motion is per frame";
        EXPECT_EQ(Input::inputString(), "");
        EXPECT_EQ(Input::mousePosition(), Vector2(110, 45)) << "the pointer stays where it was";
    });

    Input::ReleaseAll();  // focus lost
    StepReading([] {
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
        EXPECT_TRUE(Input::GetMouseButtonUp(0));
        EXPECT_FALSE(Input::anyKey());
    });
}

// A drag is the motion made with the button down, in event order, even when the pointer's way
// over the window, the press, further motion and the release all land in one frame.
TEST_F(InputFrames, DragDeltaCountsOnlyMotionWithTheButtonHeld) {
    struct Event {
        enum { Move, Press, Release } kind;
        float dx = 0.f;
    };
    struct Case {
        const char* what;
        std::vector<Event> events;
        float drag;   // right-button drag this frame, in x
        float total;  // all motion this frame
    } cases[] = {
        {"motion, then the press", {{Event::Move, 300.f}, {Event::Press}}, 0.f, 300.f},
        {"motion, press, motion", {{Event::Move, 300.f}, {Event::Press}, {Event::Move, 8.f}}, 8.f, 308.f},
        {"held, motion, release, motion",
         {{Event::Press}, {Event::Move, 5.f}, {Event::Release}, {Event::Move, 200.f}},
         5.f,
         205.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Event& e : c.events) {
            if (e.kind == Event::Move)
                Input::FeedMouseMotion(0.f, 0.f, e.dx, 0.f);
            else
                Input::FeedMouseButton(1, e.kind == Event::Press);
        }
        StepReading([&] {
            EXPECT_FLOAT_EQ(Input::mouseDragDelta(1).x, c.drag);
            EXPECT_FLOAT_EQ(Input::mouseDelta().x, c.total);
            EXPECT_EQ(Input::mouseDragDelta(0).x, 0.f) << "the left button was never down";
        });
        Input::FeedMouseButton(1, false);
        StepReading([] { EXPECT_EQ(Input::mouseDragDelta(1), Vector2(0.f)) << "per frame"; });
    }
    EXPECT_EQ(Input::mouseDragDelta(7), Vector2(0.f)) << "no such button";
}

// Sticks have a radial dead zone and rescale past it; the strongest source wins.
TEST_F(InputFrames, GamepadStickDeadZoneAndCombination) {
    struct Case {
        float x, y;
        float horizontal, vertical;
    } cases[] = {
        {0.15f, 0.f, 0.f, 0.f},    // resting wobble
        {0.12f, 0.12f, 0.f, 0.f},  // 0.17 off centre diagonally: still inside
        {0.6f, 0.f, 0.5f, 0.f},    // (0.6 - 0.2) / 0.8
        {0.f, -1.f, 0.f, -1.f},    // full back
        {0.6f, 0.8f, 0.6f, 0.8f},  // full deflection diagonally keeps its direction
        {2.f, 0.f, 1.f, 0.f},      // out-of-range values are clamped
    };
    for (auto c : cases) {
        Input::FeedGamepadAxis(GamepadAxis::LeftX, c.x);
        Input::FeedGamepadAxis(GamepadAxis::LeftY, c.y);
        Step();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), c.horizontal, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(Input::GetAxisRaw("Vertical"), c.vertical, 1e-4f) << c.x << "," << c.y;
    }
    Input::FeedGamepadAxis(GamepadAxis::LeftX, -0.6f);
    Input::FeedGamepadAxis(GamepadAxis::LeftY, 0.f);
    Input::FeedKey(KeyCode::D, true);
    Step(0.05f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-4f) << "the stick outweighs the key's first step";
    StepFrames(10, 0.05f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.f) << "then the held key outweighs the stick";
}

// The on-screen joystick holds its value until moved; it combines with keys like a stick.
TEST_F(InputFrames, VirtualAxisFromAnOnScreenJoystick) {
    Input::SetVirtualAxis("Horizontal", 0.4f);
    Input::SetVirtualAxis("Vertical", -0.9f);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.4f) << "used as it is, not ramped";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -0.9f);
    StepFrames(5);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.4f) << "holds";
    Input::FeedKey(KeyCode::A, true);
    StepFrames(30);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.f);
    Input::SetVirtualAxis("Horizontal", 7.f);
    Input::SetVirtualAxis("Vertical", NAN);
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.f) << "clamped to 1, ties go to the keys";
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.f);
    Input::ClearVirtual();
    Input::FeedKey(KeyCode::A, false);
    StepFrames(30);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
}

TEST_F(InputFrames, UnknownNamesReadAsRestWithOneWarning) {
    enginetest::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Input::GetAxis("Horizontall"), 0.f);
        EXPECT_FALSE(Input::GetButtonDown("jump"));
        Step();
    }
    EXPECT_EQ(log.lines.size(), 2u);
    Input::SetVirtualAxis("Look", 0.5f);  // a virtual-only axis needs no binding
    Step();
    EXPECT_EQ(Input::GetAxis("Look"), 0.5f);
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(InputWithoutEngine, ReadsRestAndDropsFeeds) {
    Input::FeedKey(KeyCode::Space, true);
    EXPECT_FALSE(Input::GetButton("Jump"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(Input::inputString(), "");
}

}  // namespace
