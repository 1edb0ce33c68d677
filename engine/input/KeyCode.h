#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Every control that is either down or up: keyboard keys (by position, so WASD stays WASD on
// any layout), mouse buttons and gamepad buttons. The names are the ones stored in bindings.
// clang-format off
#define ENGINE_KEYCODES(X)                                                                                   \
    X(None) X(Backspace) X(Tab) X(Return) X(Escape) X(Space) X(Delete) X(Insert) X(Home) X(End) X(PageUp)   \
    X(PageDown) X(UpArrow) X(DownArrow) X(LeftArrow) X(RightArrow)                                          \
    X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9)     \
    X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R) X(S) X(T)     \
    X(U) X(V) X(W) X(X) X(Y) X(Z)                                                                           \
    X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)                              \
    X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5) X(Keypad6) X(Keypad7) X(Keypad8)      \
    X(Keypad9) X(KeypadEnter) X(KeypadPlus) X(KeypadMinus) X(KeypadMultiply) X(KeypadDivide)                \
    X(KeypadPeriod) X(Minus) X(Equals) X(LeftBracket) X(RightBracket) X(Backslash) X(Semicolon) X(Quote)    \
    X(BackQuote) X(Comma) X(Period) X(Slash) X(CapsLock) X(LeftShift) X(RightShift) X(LeftControl)          \
    X(RightControl) X(LeftAlt) X(RightAlt) X(LeftMeta) X(RightMeta) X(Menu) X(Print) X(Pause)               \
    X(ScrollLock) X(Numlock)                                                                                \
    X(Mouse0) X(Mouse1) X(Mouse2) X(Mouse3) X(Mouse4)                                                       \
    X(GamepadA) X(GamepadB) X(GamepadX) X(GamepadY) X(GamepadBack) X(GamepadGuide) X(GamepadStart)          \
    X(GamepadLeftStick) X(GamepadRightStick) X(GamepadLeftShoulder) X(GamepadRightShoulder)                 \
    X(GamepadDPadUp) X(GamepadDPadDown) X(GamepadDPadLeft) X(GamepadDPadRight)
// clang-format on

enum class KeyCode : std::uint16_t {
#define ENGINE_KEYCODE_ENUM(name) name,
    ENGINE_KEYCODES(ENGINE_KEYCODE_ENUM)
#undef ENGINE_KEYCODE_ENUM
        Count
};

// In SDL's game-controller order (A, B, X, Y, Back, Guide, Start, sticks, shoulders, d-pad).
enum class GamepadButton : std::uint8_t {
    // clang-format off
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight, Count
    // clang-format on
};

// Stick axes are -1..1 with +x right and +y up (SDL's y points down; SdlInput turns it);
// triggers are 0..1.
enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

inline constexpr int KEY_COUNT = static_cast<int>(KeyCode::Count);
inline constexpr int MOUSE_BUTTON_COUNT = 5;

std::string_view KeyCodeName(KeyCode k);
std::optional<KeyCode> ParseKeyCode(std::string_view name);
KeyCode MouseButtonKey(int button);  // 0 left, 1 right, 2 middle, 3-4 extra; None outside
KeyCode GamepadButtonKey(GamepadButton b);
std::string_view GamepadAxisName(GamepadAxis a);
std::optional<GamepadAxis> ParseGamepadAxis(std::string_view name);

}  // namespace engine
