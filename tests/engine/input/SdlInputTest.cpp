/*
 * Feeds hand-filled SDL events to Input::HandleSdlEvent and checks what a script then reads
 * through Input. The fixture's helpers build key and window events, while the mouse, text and
 * gamepad tests fill an SDL_Event themselves. What is fed shows up in the next frame, so a test
 * feeds first and then steps. Presses, typed text and motion can be read only during that frame,
 * so those checks run inside the probe's Update by way of StepReading.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "EngineTest.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"

using namespace engine;

namespace {

// SDL events built by hand (no SDL initialisation needed) go through the same path as the
// window's pumped events.
class SdlEvents : public enginetest::EngineTest {
protected:
    struct Probe : Behaviour {
        std::function<void()> read;
        void Update() override {
            if (read) read();
        }
    };
    SdlEvents() { probe = GameObject::Create("Probe")->AddComponent<Probe>(); }
    // One frame, with `read` run inside it (edges belong to the frame).
    void StepReading(std::function<void()> read) {
        bool ran = false;
        probe->read = [&] {
            ran = true;
            read();
        };
        Step();
        // The callback refers to locals of this call, so it must be gone before they are.
        probe->read = nullptr;
        // Without this check a probe that never updated would skip the expectations in `read`, and
        // the test would pass having tested nothing.
        EXPECT_TRUE(ran) << "the reads ran inside the frame";
    }
    Probe* probe;
    static void Key(SDL_Scancode sc, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        // Only the scancode is filled in, so the mapping has to work from the key's position and
        // not from the character a layout gives it.
        e.key.keysym.scancode = sc;
        e.key.repeat = repeat;
        Input::HandleSdlEvent(e);
    }
    static void Window(SDL_WindowEventID id, int w = 0, int h = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        e.window.data1 = w;
        e.window.data2 = h;
        Input::HandleSdlEvent(e);
    }
};

TEST_F(SdlEvents, KeysByPositionDriveAxesAndButtons) {
    struct Case {
        SDL_Scancode sc;
        const char* axis;
        float value;
    } cases[] = {{SDL_SCANCODE_W, "Vertical", 1},
                 {SDL_SCANCODE_S, "Vertical", -1},
                 {SDL_SCANCODE_A, "Horizontal", -1},
                 {SDL_SCANCODE_RIGHT, "Horizontal", 1}};
    for (auto c : cases) {
        Key(c.sc, true);
        Step();
        EXPECT_EQ(Input::GetAxisRaw(c.axis), c.value) << SDL_GetScancodeName(c.sc);
        // Each key is let go before the next case: W still held would cancel S, and Vertical would
        // read 0 instead of -1.
        Key(c.sc, false);
        Step();
    }
    Key(SDL_SCANCODE_ESCAPE, true);
    Key(SDL_SCANCODE_RETURN, true);
    StepReading([] {
        EXPECT_TRUE(Input::GetButtonDown("Cancel"));
        EXPECT_TRUE(Input::GetButtonDown("Submit"));
    });
    EXPECT_EQ(SdlInput::FromScancode(SDL_SCANCODE_LSHIFT), KeyCode::LeftShift);
    EXPECT_EQ(SdlInput::FromScancode(SDL_SCANCODE_0), KeyCode::Alpha0);
    EXPECT_EQ(SdlInput::FromScancode(SDL_SCANCODE_KP_9), KeyCode::Keypad9);
}

TEST_F(SdlEvents, RepeatsEditTextButAreNotNewPresses) {
    Key(SDL_SCANCODE_BACKSPACE, true);
    StepReading([] { EXPECT_EQ(Input::inputString(), "\b"); });
    // Each repeat adds one "\b" and the text event follows, so the frame's string is "\b\bё", in
    // feeding order. The key has been held since the frame before, so it is down but not newly
    // pressed.
    Key(SDL_SCANCODE_BACKSPACE, true, true);
    Key(SDL_SCANCODE_BACKSPACE, true, true);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    SDL_strlcpy(t.text.text, "ё", sizeof(t.text.text));
    Input::HandleSdlEvent(t);
    StepReading([] {
        EXPECT_EQ(Input::inputString(), "\b\bё");
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Backspace));
        EXPECT_TRUE(Input::GetKey(KeyCode::Backspace));
    });
}

TEST_F(SdlEvents, MouseIsFlippedToBottomLeftOrigin) {
    // The mouse events below name no window, so the height for the flip comes from this resize.
    // The click's y of 599 becomes 600 - 1 - 599 = 0.
    Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600);
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.x = 10;
    m.motion.y = 0;  // top row
    m.motion.xrel = 3;
    m.motion.yrel = 4;  // SDL: downward
    Input::HandleSdlEvent(m);
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_RIGHT;
    b.button.x = 20;
    b.button.y = 599;  // bottom row
    Input::HandleSdlEvent(b);
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.preciseY = -1.5f;
    Input::HandleSdlEvent(w);
    StepReading([] {
        EXPECT_EQ(Input::mousePosition(), Vector2(20, 0));
        // SDL numbers the right button 3, while Input calls it 1.
        EXPECT_TRUE(Input::GetMouseButtonDown(1));
        // Only yrel counts: 4 downward at 0.1 per unit, with the sign turned, gives -0.4.
        EXPECT_NEAR(Input::GetAxis("Mouse Y"), -0.4f, 1e-5f)
            << "moved down; the click's position is no motion";
        EXPECT_EQ(Input::mouseScrollDelta().y, -1.5f);
    });
}

// With a real SDL window (the dummy video driver needs no display) the height comes from the
// event's window, not from the last resize event.
TEST_F(SdlEvents, MouseUsesTheEventsWindowSize) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* w = SDL_CreateWindow("t", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(w) << SDL_GetError();
    // A height that would give the wrong answer if used: 999 - 1 - 10 = 988, where the window's
    // own 200 gives 189.
    SdlInput::fallbackScreenHeight = 999;
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    m.motion.windowID = SDL_GetWindowID(w);
    m.motion.x = 5;
    m.motion.y = 10;
    Input::HandleSdlEvent(m);
    StepReading([] { EXPECT_EQ(Input::mousePosition(), Vector2(5, 189)); });
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    unsetenv("SDL_VIDEODRIVER");
}

TEST_F(SdlEvents, GamepadAxesButtonsAndFocusLoss) {
    SDL_Event a{};
    a.type = SDL_CONTROLLERAXISMOTION;
    a.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // The lowest 16-bit value, one further from zero than the highest. It must still read as
    // exactly 1 once the sign is turned so that up is positive.
    a.caxis.value = -32768;  // SDL: stick pushed up
    Input::HandleSdlEvent(a);
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Input::HandleSdlEvent(b);
    StepReading([] {
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.f);
        EXPECT_TRUE(Input::GetButtonDown("Jump"));
    });
    // No button-up or centring event is fed, so the release and the zero axis below can come only
    // from the focus loss.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    StepReading([] {
        EXPECT_TRUE(Input::GetButtonUp("Jump")) << "nothing stays held while the window is away";
        EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
    });
}

}  // namespace
