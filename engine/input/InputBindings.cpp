/*
 * Builds the default bindings, lays the player's stored rebinds over them and writes back only the
 * differences. Load() starts from Defaults() and passes the stored text to ApplyOverrides(), which
 * checks each entry before it touches the maps. The rebind methods change a map and then call
 * Store(), which compares against a fresh set of defaults through OverridesJson(). The revision
 * counter is static, so it is shared by all instances.
 */
#include "engine/input/InputBindings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {

namespace {
using json = nlohmann::json;
using K = KeyCode;

// Source, sensitivity, gravity, snap and dead zone keep the struct's own defaults. Both lists may
// be empty, which leaves an axis driven by the stick alone.
AxisBinding KeyAxis(std::vector<KeyCode> neg, std::vector<KeyCode> pos, GamepadAxis pad) {
    AxisBinding a;
    a.negative = std::move(neg);
    a.positive = std::move(pos);
    a.gamepadAxis = pad;
    return a;
}

// The key lists stay empty and no gamepad axis is set. The sensitivity replaces the struct's 3,
// which is a ramp speed meant for keys: at 0.1, a motion of 10 pixels gives 1.
AxisBinding MouseAxis(AxisBinding::Source s, float sensitivity) {
    AxisBinding a;
    a.source = s;
    a.sensitivity = sensitivity;
    return a;
}

// Writes names rather than numbers, and in list order. ParseKeys reads this form back, so
// KeyCodeName and ParseKeyCode have to agree on every bindable key.
json KeysJson(const std::vector<KeyCode>& keys) {
    json j = json::array();
    for (KeyCode k : keys) j.push_back(std::string(KeyCodeName(k)));
    return j;
}

void Problem(const std::string& where, const std::string& what) {
    Debug::LogWarning(
        fmt::format("Settings '{}': {}: {}; entry ignored", InputBindings::PREFS_KEY, where, what));
}

// The key list at j, or nothing (and one log line) when any entry is not a known key name.
std::optional<std::vector<KeyCode>> ParseKeys(const json& j, const std::string& where) {
    // An empty list passes and yields an empty result, which is how a binding with no keys
    // survives being stored and loaded.
    if (!j.is_array()) {
        Problem(where, "expected a list of key names");
        return std::nullopt;
    }
    std::vector<KeyCode> keys;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto k = j[i].is_string() ? ParseKeyCode(j[i].get<std::string>()) : std::nullopt;
        // KeyCode::None is refused like an unknown name. One bad entry rejects the whole list, so
        // the earlier binding stays in place instead of being half replaced.
        if (!k || *k == KeyCode::None) {
            Problem(fmt::format("{}[{}]", where, i), "unknown key " + j[i].dump());
            return std::nullopt;
        }
        keys.push_back(*k);
    }
    return keys;
}
}  // namespace

// Also the baseline for OverridesJson(): changing a list here changes what counts as a rebind. One
// key may serve several names, as F does for "Flying" and "PickUp".
InputBindings InputBindings::Defaults() {
    InputBindings b;
    b.axes_["Horizontal"] = KeyAxis({K::A, K::LeftArrow, K::GamepadDPadLeft},
                                    {K::D, K::RightArrow, K::GamepadDPadRight}, GamepadAxis::LeftX);
    b.axes_["Vertical"] = KeyAxis({K::S, K::DownArrow, K::GamepadDPadDown},
                                  {K::W, K::UpArrow, K::GamepadDPadUp}, GamepadAxis::LeftY);
    // The right stick, for turning the view.
    b.axes_["Look Horizontal"] = KeyAxis({}, {}, GamepadAxis::RightX);
    b.axes_["Look Vertical"] = KeyAxis({}, {}, GamepadAxis::RightY);
    b.axes_["Mouse X"] = MouseAxis(AxisBinding::Source::MouseX, 0.1f);
    b.axes_["Mouse Y"] = MouseAxis(AxisBinding::Source::MouseY, 0.1f);
    b.axes_["Mouse ScrollWheel"] = MouseAxis(AxisBinding::Source::MouseScroll, 0.1f);
    // Gamepad A jumps, X attacks (A would otherwise do both at once).
    b.buttons_["Fire1"] = {{K::Mouse0, K::LeftControl, K::GamepadX}};
    b.buttons_["Fire2"] = {{K::Mouse1, K::LeftAlt, K::GamepadB}};
    b.buttons_["Jump"] = {{K::Space, K::GamepadA}};
    b.buttons_["Flying"] = {{K::F, K::GamepadY}};
    b.buttons_["Sprint"] = {{K::LeftShift, K::GamepadLeftShoulder}};
    b.buttons_["Cancel"] = {{K::Escape, K::GamepadB}};
    b.buttons_["Submit"] = {{K::Return, K::KeypadEnter, K::GamepadA}};
    // Eating and picking food up, on the pad's upper face button and right shoulder.
    b.buttons_["Eat"] = {{K::E, K::GamepadY}};
    b.buttons_["PickUp"] = {{K::F, K::GamepadRightShoulder}};
    b.buttons_["Map"] = {{K::M, K::GamepadBack}};
    return b;
}

// Starting from the defaults means that names absent from the stored text, or skipped as bad,
// still have a binding.
InputBindings InputBindings::Load() {
    InputBindings b = Defaults();
    if (PlayerPrefs::HasKey(PREFS_KEY)) b.ApplyOverrides(PlayerPrefs::GetString(PREFS_KEY));
    return b;
}

// Null for an unknown name. The pointer leads into the map: rebinding changes the entry in place,
// but ResetToDefaults() replaces the map's contents, so don't hold it across a reset.
const AxisBinding* InputBindings::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? nullptr : &it->second;
}

const ButtonBinding* InputBindings::button(std::string_view name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : &it->second;
}

// Replaces the whole key list rather than adding to it, and creates the button if the name is new.
// An empty list leaves the button without keys.
void InputBindings::RebindButton(const std::string& name, std::vector<KeyCode> keys) {
    buttons_[name].keys = std::move(keys);
    Store();
}

void InputBindings::RebindAxis(const std::string& name, std::vector<KeyCode> negative,
                               std::vector<KeyCode> positive) {
    // Only the key lists change; the entry keeps its gamepad axis, sensitivity and other settings.
    // A new name starts with the struct's defaults.
    AxisBinding& a = axes_[name];
    a.negative = std::move(negative);
    a.positive = std::move(positive);
    Store();
}

// Bindings added with SetAxis or SetButton go too, since both maps are replaced. The key is
// deleted directly, so the counter has to be raised here instead of in Store().
void InputBindings::ResetToDefaults() {
    *this = Defaults();
    PlayerPrefs::DeleteKey(PREFS_KEY);
    ++revision_;
}

std::string InputBindings::OverridesJson() const {
    const InputBindings defaults = Defaults();
    json buttons = json::object(), axes = json::object();
    for (const auto& [name, b] : buttons_) {
        const ButtonBinding* d = defaults.button(name);
        // The comparison is by order as well as content: the same two keys swapged count as a
        // rebind. A name the defaults lack is written too.
        if (!d || d->keys != b.keys) buttons[name] = KeysJson(b.keys);
    }
    for (const auto& [name, a] : axes_) {
        const AxisBinding* d = defaults.axis(name);
        if (!d || d->negative != a.negative || d->positive != a.positive)
            axes[name] = {{"negative", KeysJson(a.negative)}, {"positive", KeysJson(a.positive)}};
    }
    json j = json::object();
    // Empty groups are left out, so bindings equal to the defaults give exactly "{}", the text
    // Store() tests for.
    if (!buttons.empty()) j["buttons"] = buttons;
    if (!axes.empty()) j["axes"] = axes;
    return j.dump();
}

void InputBindings::ApplyOverrides(const std::string& text) {
    // Stored rebinds are four levels deep; a deeper value is damage, and printing it in a log line
    // would recurse once per level. The parser's callback drops it while reading.
    constexpr int maxDepth = 8;
    bool tooDeep = false;
    // The final false makes bad JSON come back as a discarded value instead of an exception.
    json j = json::parse(
        text,
        [&](int depth, json::parse_event_t, json&) {
            if (depth > maxDepth) tooDeep = true;
            return depth <= maxDepth;
        },
        false);
    // Has to come before the other checks: with the deep part dropped, what remains can still look
    // like a valid object and would be applied in part.
    if (tooDeep) {
        Problem("(whole value)", fmt::format("nested deeper than {} levels", maxDepth));
        return;
    }
    if (j.is_discarded() || !j.is_object()) {
        Problem("(whole value)", "not a JSON object");
        return;
    }
    if (j.contains("buttons")) {
        if (!j["buttons"].is_object())
            Problem("buttons", "expected an object");
        else
            for (const auto& [name, keys] : j["buttons"].items())
                if (auto k = ParseKeys(keys, "buttons." + name)) buttons_[name].keys = std::move(*k);
    }
    if (j.contains("axes")) {
        if (!j["axes"].is_object()) {
            Problem("axes", "expected an object");
            return;
        }
        for (const auto& [name, a] : j["axes"].items()) {
            const std::string where = "axes." + name;
            if (!a.is_object() || !a.contains("negative") || !a.contains("positive")) {
                Problem(where, "expected {\"negative\": [...], \"positive\": [...]}");
                continue;
            }
            auto neg = ParseKeys(a["negative"], where + ".negative");
            // The positive list is read only if the negative one was good, so a bad axis gives one
            // log line. Nothing is assigned until both have passed, which keeps an axis from
            // mixing old and new keys.
            auto pos = neg ? ParseKeys(a["positive"], where + ".positive") : std::nullopt;
            if (!neg || !pos) continue;
            AxisBinding& axis = axes_[name];
            axis.negative = std::move(*neg);
            axis.positive = std::move(*pos);
        }
    }
}

void InputBindings::Store() const {
    // Const still allows this because the counter is static. It goes up even when the new keys
    // equal the old ones.
    ++revision_;
    const std::string j = OverridesJson();
    // With nothing left to override, the key is removed, so binding everything back by hand ends
    // in the same stored state as a reset.
    if (j == "{}")
        PlayerPrefs::DeleteKey(PREFS_KEY);
    else
        PlayerPrefs::SetString(PREFS_KEY, j);
}

}  // namespace engine
