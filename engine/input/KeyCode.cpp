/*
 * Converts control codes to their names and back by using the enum value as a table index, and
 * maps button numbers onto key codes by offset. Parsing is a linear, case-sensitive search.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {

namespace {
// Expanded from the same list as the enum, so positions cannot drift apart.
constexpr std::array<std::string_view, KEY_COUNT> KEY_NAMES = {
#define ENGINE_KEYCODE_NAME(name) #name,
    ENGINE_KEYCODES(ENGINE_KEYCODE_NAME)
#undef ENGINE_KEYCODE_NAME
};
// Written by hand: the order must match GamepadAxis.
constexpr std::array<std::string_view, static_cast<int>(GamepadAxis::Count)> AXIS_NAMES = {
    "LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight"};
}  // namespace

std::string_view KeyCodeName(KeyCode k) {
    const auto i = static_cast<std::size_t>(k);
    return i < KEY_NAMES.size() ? KEY_NAMES[i] : std::string_view("None");
}

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    // "None" parses successfully to KeyCode::None; only unknown names give nullopt.
    for (std::size_t i = 0; i < KEY_NAMES.size(); ++i)
        if (KEY_NAMES[i] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

KeyCode MouseButtonKey(int button) {
    if (button < 0 || button >= MOUSE_BUTTON_COUNT) return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

KeyCode GamepadButtonKey(GamepadButton b) {
    if (b >= GamepadButton::Count) return KeyCode::None;
    // Needs both enums to keep the same order: Start is 6, and GamepadStart lies 6 after GamepadA.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::GamepadA) + static_cast<int>(b));
}

std::string_view GamepadAxisName(GamepadAxis a) {
    const auto i = static_cast<std::size_t>(a);
    return i < AXIS_NAMES.size() ? AXIS_NAMES[i] : std::string_view();
}

std::optional<GamepadAxis> ParseGamepadAxis(std::string_view name) {
    for (std::size_t i = 0; i < AXIS_NAMES.size(); ++i)
        if (AXIS_NAMES[i] == name) return static_cast<GamepadAxis>(i);
    return std::nullopt;
}

}  // namespace engine
