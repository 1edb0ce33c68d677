#pragma once
#include <array>
#include <bitset>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/input/InputBindings.h"

namespace engine {

// The input state of one engine; Input is its static face. Everything fed (devices, SDL
// events, the on-screen controls, a scripted player) is queued and takes effect when the next
// frame begins, so one frame sees a press as "down" whoever fed it and whenever, and every
// reader in that frame agrees. A key that goes down and up before a frame begins is held for
// that frame and released in the next one: quick taps are never lost.
class InputSystem final : public Subsystem {
public:
    // Loads the bindings (defaults plus stored rebinds).
    InputSystem();

    // First in the frame, before anything reads input.
    int order() const override { return -100; }
    // Applies what was fed, then moves the key axes toward their targets by the frame's real time.
    void OnFrameBegin(float unscaledDt) override;
    // Clears this frame's edges and deltas: between frames nothing reads as just pressed.
    void OnFrameEnd() override;

    // --- feeding (any time on the main thread) ---
    void FeedKey(KeyCode key, bool down);
    // Position in pixels from the bottom-left corner; delta in pixels, +y up.
    void FeedMouseMotion(float x, float y, float dx, float dy);
    // Moves the pointer to (x, y); the delta is taken from the last position fed.
    void FeedMousePosition(float x, float y);
    void FeedScroll(float dx, float dy);
    void FeedText(std::string_view utf8);
    void FeedGamepadAxis(GamepadAxis axis, float value);
    void SetVirtualAxis(std::string_view name, float value);
    void SetVirtualButton(std::string_view name, bool down);
    // Releases every virtual button and forgets every virtual axis.
    void ClearVirtual();
    // Releases every key, mouse and gamepad button and centres the gamepad (focus lost).
    void ReleaseAll();

    // --- reading (this frame's state) ---
    float GetAxis(std::string_view name);
    float GetAxisRaw(std::string_view name);
    bool GetButton(std::string_view name);
    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);
    bool GetKey(KeyCode k) const { return Valid(k) && held_[Index(k)]; }
    bool GetKeyDown(KeyCode k) const { return Valid(k) && held_[Index(k)] && !prev_[Index(k)]; }
    bool GetKeyUp(KeyCode k) const { return Valid(k) && !held_[Index(k)] && prev_[Index(k)]; }
    bool anyKey() const { return held_.any(); }
    bool anyKeyDown() const { return !pressedOrder_.empty(); }
    // Keys that went down this frame, in the order they were pressed (for "press a key" rebinding).
    const std::vector<KeyCode>& keysDown() const { return pressedOrder_; }
    Vector2 mousePosition() const { return mouse_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    // This frame's motion that came while the mouse button was held, in the order the events
    // arrived: motion before a press (both landing in one frame) is not part of a drag.
    Vector2 mouseDragDelta(int button) const;
    Vector2 mouseScrollDelta() const { return scroll_; }
    const std::string& inputString() const { return text_; }
    // The stick or trigger as fed, before the dead zone.
    float gamepadAxis(GamepadAxis a) const;

    InputBindings& bindings() { return bindings_; }

private:
    struct Pending {
        enum class Kind : std::uint8_t {
            Key,
            VirtualButton,
            VirtualAxis,
            ClearVirtual,
            MouseMove,
            Scroll,
            Text,
            PadAxis
        };
        Kind kind;
        KeyCode key = KeyCode::None;
        bool down = false;
        std::string text{};  // virtual control name, or typed text
        float x = 0, y = 0, dx = 0, dy = 0;
    };
    struct VirtualButton {
        bool held = false, prev = false;
    };

    static bool Valid(KeyCode k) { return k > KeyCode::None && k < KeyCode::Count; }
    static std::size_t Index(KeyCode k) { return static_cast<std::size_t>(k); }
    void ApplyQueue();
    void Smooth(float dt);
    bool AnyHeld(const std::vector<KeyCode>& keys, bool previous) const;
    float DigitalTarget(const AxisBinding& a) const;
    float PadValue(GamepadAxis a, float deadZone) const;
    const float* VirtualAxis(std::string_view name) const;
    const VirtualButton* FindVirtualButton(std::string_view name) const;
    bool Known(std::string_view name, bool isAxis);

    InputBindings bindings_;
    std::vector<Pending> queue_;
    std::bitset<KEY_COUNT> held_, prev_;
    std::vector<KeyCode> pressedOrder_;
    InputBindings::Map<VirtualButton> virtualButtons_;
    InputBindings::Map<float> virtualAxes_;
    InputBindings::Map<float> smoothed_;
    std::array<float, static_cast<int>(GamepadAxis::Count)> pad_{};
    Vector2 mouse_{0.f}, mouseDelta_{0.f}, scroll_{0.f};
    std::array<Vector2, MOUSE_BUTTON_COUNT> dragDelta_{};
    // The buttons as the events left them, one by one: a quick release still counts as held for
    // the frame, but motion after it is no drag.
    std::bitset<MOUSE_BUTTON_COUNT> buttonsInOrder_;
    Vector2 lastFedMouse_{0.f};
    std::string text_;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
