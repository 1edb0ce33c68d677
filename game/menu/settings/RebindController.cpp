/*
 * Lets the player rebind keys from a list whose rows pair by index with the entries of Actions().
 * A button press calls Listen, which notes row, column and deadline; Update then watches the
 * pressed keys and either gives up or passes one to Bind, and StopListening ends the wait. Keys
 * are not kept here: KeysOf and Store read and write the engine's input bindings, and ShowAll
 * redraws the captions from them after each change. The flag and frame number behind Busy() are
 * static, so they are shared by every instance and can be asked for without one.
 */
#include "game/menu/settings/RebindController.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputBindings.h"
#include "game/settings/Localized.h"

namespace Mossgrove::Menu::Settings {

using engine::Input;
using engine::KeyCode;

namespace {

// There are only two kinds: whatever is not a pad key counts as Keyboard, mouse buttons included.
bool OfColumn(KeyCode k, RebindController::Column c) {
    return RebindController::IsGamepadKey(k) == (c == RebindController::Column::Gamepad);
}

// The key list an action reads, copied out of the bindings.
std::vector<KeyCode> KeysOf(const RebindController::Action& a) {
    const engine::InputBindings& b = Input::bindings();
    // An axis keeps one list per direction, so bindBack ("Vertical", positive false) reads
    // axis->negative. A name without a binding gives an empty list.
    if (a.axis) {
        const engine::AxisBinding* axis = b.axis(a.binding);
        return axis ? (a.positive ? axis->positive : axis->negative) : std::vector<KeyCode>{};
    }
    const engine::ButtonBinding* button = b.button(a.binding);
    return button ? button->keys : std::vector<KeyCode>{};
}

void Store(const RebindController::Action& a, std::vector<KeyCode> keys) {
    engine::InputBindings& b = Input::bindings();
    if (!a.axis) {
        b.RebindButton(a.binding, std::move(keys));
        return;
    }
    const engine::AxisBinding* axis = b.axis(a.binding);
    if (!axis) return;
    // RebindAxis takes both directions at once, so the one not being changed is copied and handed
    // back as it was. For bindForward, pos is replaced and neg goes back unaltered.
    std::vector<KeyCode> neg = axis->negative, pos = axis->positive;
    (a.positive ? pos : neg) = std::move(keys);
    b.RebindAxis(a.binding, std::move(neg), std::move(pos));
}

}  // namespace

const std::vector<RebindController::Action>& RebindController::Actions() {
    // The order is a contract with the rows of the screen: moving an entry changes which action a
    // row's buttons bind. Entries with only two values are buttons, with axis left false.
    static const std::vector<Action> actions = {
        {"bindForward", "Vertical", true, true},
        {"bindBack", "Vertical", true, false},
        {"bindLeft", "Horizontal", true, false},
        {"bindRight", "Horizontal", true, true},
        {"bindBite", "Fire1"},
        {"bindJump", "Jump"},
        {"bindSprint", "Sprint"},
        {"bindEat", "Eat"},
        {"bindPickUp", "PickUp"},
        {"bindMap", "Map"},
        {"bindPause", "Cancel"},
        {"bindConfirm", "Submit"},
    };
    return actions;
}

// The wait itself is not copied: listenRow_, listenColumn_ and listenUntil_ start from their
// defaults in the copy.
RebindController::RebindController(const RebindController& o)
    : Behaviour(o), rows(o.rows), resetButton(o.resetButton) {}

void RebindController::RemapReferences(const engine::CloneMap& map) {
    for (Row& r : rows) {
        map.Remap(r.keyboard);
        map.Remap(r.gamepad);
    }
    map.Remap(resetButton);
}

// Rests on the order of the enum: the pad keys must stay in one run from GamepadA to
// GamepadDPadRight, or a pad key outside it would land in the keyboard column.
bool RebindController::IsGamepadKey(KeyCode k) {
    return k >= KeyCode::GamepadA && k <= KeyCode::GamepadDPadRight;
}

// With keys W, UpArrow and GamepadDPadUp, the keyboard column shows W and the gamepad column
// GamepadDPadUp. Bind writes to this same position, so the key just pressed is the one shown.
KeyCode RebindController::Shown(const Action& action, Column column) {
    for (KeyCode k : KeysOf(action))
        if (OfColumn(k, column)) return k;
    return KeyCode::None;
}

std::string RebindController::DisplayName(KeyCode key) {
    using K = KeyCode;
    // Keys shown as a symbol, a short label or a translated word are handled here; the rest are
    // built from the engine's name below.
    switch (key) {
        case K::None:
            return "\u2014";
        case K::Mouse0:
            return Mossgrove::Settings::Localized("keyMouseLeft");
        case K::Mouse1:
            return Mossgrove::Settings::Localized("keyMouseRight");
        case K::Mouse2:
            return Mossgrove::Settings::Localized("keyMouseMiddle");
        case K::UpArrow:
            return "\u2191";
        case K::DownArrow:
            return "\u2193";
        case K::LeftArrow:
            return "\u2190";
        case K::RightArrow:
            return "\u2192";
        case K::GamepadDPadUp:
            return Mossgrove::Settings::Localized("keyPad") + " \u2191";
        case K::GamepadDPadDown:
            return Mossgrove::Settings::Localized("keyPad") + " \u2193";
        case K::GamepadDPadLeft:
            return Mossgrove::Settings::Localized("keyPad") + " \u2190";
        case K::GamepadDPadRight:
            return Mossgrove::Settings::Localized("keyPad") + " \u2192";
        case K::GamepadLeftShoulder:
            return Mossgrove::Settings::Localized("keyPad") + " LB";
        case K::GamepadRightShoulder:
            return Mossgrove::Settings::Localized("keyPad") + " RB";
        case K::GamepadLeftStick:
            return Mossgrove::Settings::Localized("keyPad") + " L3";
        case K::GamepadRightStick:
            return Mossgrove::Settings::Localized("keyPad") + " R3";
        default:
            break;
    }
    std::string name(engine::KeyCodeName(key));
    // "Alpha1" has six characters and becomes "1"; the length test keeps longer names that start
    // the same way whole.
    if (name.starts_with("Alpha") && name.size() == 6) return name.substr(5);
    // "GamepadA" loses its first seven characters, which leaves the translated pad word followed
    // by " A".
    if (name.starts_with("Gamepad")) return Mossgrove::Settings::Localized("keyPad") + " " + name.substr(7);
    // "LeftShift" -> "Left Shift"
    std::string spaced;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // A space goes in only between a lower-case letter and a capital, so runs of capitals and
        // digits stay together. The casts are needed because isupper and islower are undefined for
        // negative char values.
        if (i > 0 && std::isupper(static_cast<unsigned char>(name[i])) &&
            std::islower(static_cast<unsigned char>(name[i - 1])))
            spaced += ' ';
        spaced += name[i];
    }
    return spaced;
}

void RebindController::Bind(const Action& action, Column column, KeyCode key) {
    if (!OfColumn(key, column)) return;
    // Out of every other action first, so one key never does two things.
    for (const Action& other : Actions()) {
        // The opposite direction of the same axis counts as another action, so binding W to
        // bindBack takes it from bindForward.
        if (other.binding == action.binding && other.axis == action.axis && other.positive == action.positive)
            continue;
        std::vector<KeyCode> keys = KeysOf(other);
        if (std::erase(keys, key) > 0) Store(other, std::move(keys));
    }
    std::vector<KeyCode> keys = KeysOf(action);
    // Erased first so that a spare key moved to the front is not listed twice: binding UpArrow to
    // W, UpArrow, GamepadDPadUp leaves W, GamepadDPadUp here, and then UpArrow takes the place of
    // W.
    std::erase(keys, key);
    const auto first =
        std::find_if(keys.begin(), keys.end(), [column](KeyCode k) { return OfColumn(k, column); });
    if (first != keys.end())
        *first = key;  // the shown key is replaced; spare keys of that kind stay
    else
        keys.insert(keys.begin(), key);
    // Store reads the axis afresh, so a key the loop above took from the opposite direction does
    // not come back.
    Store(action, std::move(keys));
}

bool RebindController::Busy() {
    // The frame test also covers the frame in which a wait began or ended, so the Escape that
    // ended it is still reported as taken to readers that run later in that frame.
    return listening_ || busyFrame_ == engine::Time::frameCount;
}

void RebindController::Start() {
    // Stops at the shorter of the two lists, so extra rows get no listener and missing rows do no
    // harm.
    for (std::size_t i = 0; i < rows.size() && i < Actions().size(); ++i) {
        const int row = static_cast<int>(i);
        if (auto* b = rows[i].keyboard.get())
            b->onClick.AddListener([this, row] { Listen(row, Column::Keyboard); });
        if (auto* b = rows[i].gamepad.get())
            b->onClick.AddListener([this, row] { Listen(row, Column::Gamepad); });
    }
    if (auto* b = resetButton.get())
        b->onClick.AddListener([this] {
            StopListening();
            Input::bindings().ResetToDefaults();
            // Needed even after StopListening, which redraws only if a wait was running, and then
            // with the keys from before the reset.
            ShowAll();
        });
    ShowAll();
}

void RebindController::OnDisable() {
    // listening_ outlives this object because it is static; left set, it would keep Busy() true
    // after the screen is gone.
    StopListening();
}

void RebindController::ShowAll() {
    for (std::size_t i = 0; i < rows.size() && i < Actions().size(); ++i) {
        const Action& a = Actions()[i];
        for (Column c : {Column::Keyboard, Column::Gamepad}) {
            engine::Button* b = (c == Column::Keyboard ? rows[i].keyboard : rows[i].gamepad).get();
            engine::Text* t = b ? b->GetComponentInChildren<engine::Text>(true) : nullptr;
            if (!t) continue;
            // Row and column must both match, so just one caption asks for a key while the others
            // keep showing theirs.
            const bool waiting = listening_ && listenRow_ == static_cast<int>(i) && listenColumn_ == c;
            t->text = waiting ? Mossgrove::Settings::Localized("pressAKey") : DisplayName(Shown(a, c));
        }
    }
}

void RebindController::Listen(int row, Column column) {
    if (row < 0 || row >= static_cast<int>(Actions().size())) return;
    // A wait already running is simply moved here; ShowAll then gives the earlier button its key
    // name back.
    listenRow_ = row;
    listenColumn_ = column;
    // Unscaled time keeps the limit running while the game is paused. A wait begun at 12.0 ends in
    // the first Update at 17.0 or later.
    listenUntil_ = engine::Time::unscaledTime + LISTEN_SECONDS;
    listening_ = true;
    busyFrame_ = engine::Time::frameCount;
    ShowAll();
}

void RebindController::StopListening() {
    if (!listening_) return;
    listening_ = false;
    listenRow_ = -1;
    // Marks this frame as busy, since listening_ alone would already say the press is free for
    // others.
    busyFrame_ = engine::Time::frameCount;
    ShowAll();
}

void RebindController::Update() {
    if (!listening_ || listenRow_ < 0) return;
    // The press that started listening (a click, pad A) is not the key asked for.
    if (busyFrame_ == engine::Time::frameCount) return;
    // The deadline comes before the keys, so a press arriving in the frame that reaches it is not
    // bound.
    if (engine::Time::unscaledTime >= listenUntil_) {
        StopListening();
        return;
    }
    for (KeyCode k : Input::keysDown()) {
        // For the "Cancel" action Escape falls through and can be bound in the keyboard column; in
        // the gamepad column the kind test below passes over it.
        if (k == KeyCode::Escape && Actions()[static_cast<std::size_t>(listenRow_)].binding != "Cancel") {
            StopListening();
            return;
        }
        // A left click elsewhere (another row, the close button) lets the rebind go, unless biting
        // is what is being bound: its own default is the left button.
        if (k == KeyCode::Mouse0 && Actions()[static_cast<std::size_t>(listenRow_)].binding != "Fire1") {
            StopListening();
            return;
        }
        // A key of the other kind neither binds nor ends the wait.
        if (!OfColumn(k, listenColumn_)) continue;
        Bind(Actions()[static_cast<std::size_t>(listenRow_)], listenColumn_, k);
        // Comes after Bind so the redraw shows the new key. The return matters too: listenRow_ is
        // now -1 and must not index Actions() on another pass.
        StopListening();
        return;
    }
}

}  // namespace Mossgrove::Menu::Settings
