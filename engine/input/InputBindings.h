#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

// What feeds a named axis. Key axes ramp toward -1/0/+1 (GetAxis) and combine with a gamepad
// axis and the on-screen controls; mouse axes report this frame's motion.
struct AxisBinding {
    enum class Source : std::uint8_t { Keys, MouseX, MouseY, MouseScroll };
    Source source = Source::Keys;
    std::vector<KeyCode> negative, positive;
    std::optional<GamepadAxis> gamepadAxis;
    float sensitivity = 3.f;  // keys: units per second toward the held value; mouse: per pixel
    float gravity = 3.f;      // keys: units per second back to 0 once released
    bool snap = true;         // keys: pressing the opposite way jumps to 0 first
    float deadZone = 0.2f;    // gamepad: stick deflection (radial) below this reads 0
};

struct ButtonBinding {
    std::vector<KeyCode> keys;
};

// The named axes and buttons. Defaults() are the game's bindings; rebinds are stored in
// PlayerPrefs under PREFS_KEY as JSON holding only what differs from the defaults, e.g.
//   {"buttons": {"Jump": ["J", "GamepadA"]}, "axes": {"Horizontal": {"negative": ["Q"], "positive": ["E"]}}}
class InputBindings {
public:
    static constexpr const char* PREFS_KEY = "input.bindings";
    template <class T>
    using Map = std::map<std::string, T, std::less<>>;

    static InputBindings Defaults();
    // The defaults with the stored rebinds applied.
    static InputBindings Load();

    const AxisBinding* axis(std::string_view name) const;
    const ButtonBinding* button(std::string_view name) const;
    const Map<AxisBinding>& axes() const { return axes_; }
    const Map<ButtonBinding>& buttons() const { return buttons_; }

    // Defines a binding in code (not stored).
    void SetAxis(const std::string& name, AxisBinding binding) { axes_[name] = std::move(binding); }
    void SetButton(const std::string& name, ButtonBinding binding) { buttons_[name] = std::move(binding); }

    // Player rebinds: take effect at once and are stored.
    void RebindButton(const std::string& name, std::vector<KeyCode> keys);
    void RebindAxis(const std::string& name, std::vector<KeyCode> negative, std::vector<KeyCode> positive);
    // Back to the defaults; the stored rebinds are forgotten.
    void ResetToDefaults();

    // Goes up with every rebind and reset, so a label naming the keys knows when to change.
    static int revision() { return revision_; }

    // What differs from the defaults, in the stored form.
    std::string OverridesJson() const;
    // Applies stored rebinds. Each bad entry (malformed JSON, an unknown key name, a wrong type)
    // is skipped with one log line naming the setting and the entry; the good ones still apply.
    void ApplyOverrides(const std::string& json);

private:
    void Store() const;
    static inline int revision_ = 0;
    Map<AxisBinding> axes_;
    Map<ButtonBinding> buttons_;
};

}  // namespace engine
