#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Mossgrove::Menu::Settings {

// The controls screen's list: one row per action of the game, a keyboard (or mouse) button and
// a gamepad button in each. Pressing one waits for the next key or pad button and binds it to
// the action in that column (the keys of the other column and the spare keys stay); the key
// leaves any other action that had it, so one press never means two things. Escape, or five
// seconds without a press, leaves the binding as it was. Every rebind is stored at once.
class RebindController : public engine::Behaviour {
public:
    static constexpr float LISTEN_SECONDS = 5.f;

    enum class Column { Keyboard, Gamepad };
    // An action: a button's name, or one direction of an axis ("Vertical" +).
    struct Action {
        std::string labelKey;  // localization key of its caption
        std::string binding;
        bool axis = false;
        bool positive = true;  // axes: the direction
    };
    struct Row {
        engine::Ref<engine::Button> keyboard;
        engine::Ref<engine::Button> gamepad;
    };
    // The actions a player can rebind, in the order the screen lists them.
    static const std::vector<Action>& Actions();

    std::vector<Row> rows;  // one per Actions() entry
    engine::Ref<engine::Button> resetButton;

    RebindController() = default;
    RebindController(const RebindController& o);

    void Start() override;
    void OnDisable() override;
    void Update() override;

    // Starts waiting for a key for row `row` in `column`.
    void Listen(int row, Column column);
    // Binds key to the action (as a press would while listening) and stores it.
    static void Bind(const Action& action, Column column, engine::KeyCode key);
    // The key shown in a column: the first of that kind bound to the action, or None.
    static engine::KeyCode Shown(const Action& action, Column column);
    // A key's name for the screen ("W", "Left mouse", "Pad A").
    static std::string DisplayName(engine::KeyCode key);
    static bool IsGamepadKey(engine::KeyCode key);
    // Whether a rebind is waiting for a press, or took one this frame: other readers of Escape
    // and Submit (closing a window, pressing the focused button) leave that press alone.
    static bool Busy();
    void ShowAll();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void StopListening();
    int listenRow_ = -1;
    Column listenColumn_ = Column::Keyboard;
    float listenUntil_ = 0.f;
    static inline int busyFrame_ = -1;
    static inline bool listening_ = false;
};

}  // namespace Mossgrove::Menu::Settings
