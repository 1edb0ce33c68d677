#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputBindings.h"
#include "engine/input/KeyCode.h"

union SDL_Event;

namespace engine {

class InputSystem;

// Keyboard, mouse, gamepad and on-screen controls under named axes and buttons, for the current
// engine (its InputSystem, made on first use). Without an engine every read is 0/up and every
// feed is dropped.
//
// Axes: "Horizontal" (A/D, arrows, d-pad, left stick), "Vertical" (S/W, arrows, d-pad, left stick;
// +1 is forward/up), "Look Horizontal" and "Look Vertical" (right stick), "Mouse X", "Mouse Y" (this frame's
// motion × 0.1 per pixel, +y up), "Mouse ScrollWheel". Buttons: "Fire1" (left mouse, left ctrl, pad X),
// "Fire2", "Jump" (space, pad A), "Flying" (F, pad Y), "Sprint" (left shift, left pad shoulder), "Cancel"
// (Escape, pad B), "Submit" (Enter, pad A), "Eat" (E, pad Y), "PickUp" (F, right pad shoulder), "Map" (M,
// pad Back). All rebindable and stored (InputBindings).
//
// Timing: whatever is fed takes effect when the next frame begins, and Down/Up edges last
// exactly that one frame. Screen positions are pixels from the bottom-left corner.
struct Input {
    // Smoothed for keys: ramps toward the held direction at the axis's sensitivity (3/s), back
    // to 0 at its gravity (3/s), and jumps to 0 first when reversed. Stick and on-screen axes
    // are used as they are; the strongest source wins.
    static float GetAxis(std::string_view name);
    // Keys as -1/0/+1, no ramp; stick and on-screen values as they are.
    static float GetAxisRaw(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static bool anyKey();
    static bool anyKeyDown();
    static std::vector<KeyCode> keysDown();
    static Vector2 mousePosition();
    static Vector2 mouseDelta();
    // The part of this frame's motion made with the button held (0 left, 1 right, 2 middle):
    // motion that came before the press, even in the same frame, is left out.
    static Vector2 mouseDragDelta(int button);
    static Vector2 mouseScrollDelta();
    // UTF-8 typed this frame; a backspace press adds '\b' and Enter adds '\n'.
    static std::string inputString();
    static InputBindings& bindings();

    // --- feeding: devices, tests and the scripted player ---
    static void FeedKey(KeyCode key, bool down);
    static void FeedMouseButton(int button, bool down);
    static void FeedMouseMotion(float x, float y, float dx, float dy);
    static void FeedMousePosition(float x, float y);
    static void FeedScroll(float dy, float dx = 0.f);
    static void FeedText(std::string_view utf8);
    static void FeedGamepadAxis(GamepadAxis axis, float value);
    static void FeedGamepadButton(GamepadButton button, bool down);
    // Down in the next frame, up in the one after.
    static void TapKey(KeyCode key);
    static void ReleaseAll();

    // --- on-screen controls (and the scripted player): combined with the physical devices ---
    // Holds until changed; -1..1.
    static void SetVirtualAxis(std::string_view name, float value);
    static void SetVirtualButton(std::string_view name, bool down);
    static void TapVirtualButton(std::string_view name);
    static void ClearVirtual();

    // --- SDL: the app hands over every event it pumps ---
    static void HandleSdlEvent(const SDL_Event& event);
    // Starts SDL's game-controller support; pads already plugged in announce themselves as
    // events. False (and a log line) when it cannot start.
    static bool OpenSdlGamepads();
    // Holds the pointer in the window, hidden, for mouse-look: motion keeps reporting deltas
    // while the position stays put. Without a video device only the flag changes.
    static void SetPointerCaptured(bool captured);
    static bool pointerCaptured();
    static void CloseSdlGamepads();
};

}  // namespace engine
