#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace Mossgrove::Menu {

// Menus without a mouse: the d-pad, the left stick or the arrow keys ("Horizontal" and
// "Vertical", so rebinding moves them too) move a focus between the buttons of the topmost
// window shown, to the nearest one that way; "Submit" (Enter, pad A) presses the focused button.
// The focus shows as the button selected and grown a little. A held direction repeats. In the
// game scene it only steers while time stands still (a window is up), so while playing the
// same stick moves the animal; in the main menu "Cancel" (Escape, pad B) also closes the
// topmost window.
class GamepadNavigator : public engine::Behaviour {
public:
    static constexpr float FOCUS_SCALE = 1.08f;
    static constexpr float FOCUS_LIGHTEN = 0.3f;     // share of the way to white
    static constexpr float REPEAT_DELAY = 0.45f;     // real seconds held before a repeat
    static constexpr float REPEAT_INTERVAL = 0.16f;  // real seconds between repeats

    // The button of a window that closes it, by the name the windows give it.
    static constexpr const char* CLOSE_BUTTON_NAME = "Close Button";

    bool onlyWhilePaused = false;

    GamepadNavigator() = default;
    GamepadNavigator(const GamepadNavigator& o) : Behaviour(o), onlyWhilePaused(o.onlyWhilePaused) {}

    void Update() override;
    void OnDisable() override;

    engine::Button* focused() const { return focus_.get(); }
    // The buttons a player can reach now: shown, interactable, on the topmost canvas holding any.
    static std::vector<engine::Button*> Reachable();
    // The button nearest `from` in direction `dir` (screen pixels, +y up), favouring those in
    // line; null when none lies that way. From nothing: the top-left one.
    static engine::Button* Next(const std::vector<engine::Button*>& buttons, engine::Button* from,
                                engine::Vector2 dir);
    static engine::Vector2 CenterOf(const engine::Button* b);

private:
    void Focus(engine::Button* b);

    engine::Ref<engine::Button> focus_;
    engine::Color unfocusedColor_;
    engine::Vector2 heldDir_{0.f};
    float nextRepeat_ = 0.f;
};

}  // namespace Mossgrove::Menu
