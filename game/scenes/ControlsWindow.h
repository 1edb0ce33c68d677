#pragma once
// The controls screen, opened from the settings window: the accessibility rows (colour-blind safe
// palette, text size, reduce camera shake and flashes) on the left, and on the right every
// action of the game with its keyboard and gamepad button, each rebound by pressing it and then
// the new key. A reset button puts every binding back.
#include "engine/core/GameObject.h"

namespace engine {
class Button;
}

namespace Mossgrove::Scenes {

struct ControlsWindow {
    struct Parts {
        engine::GameObject* canvas = nullptr;
        engine::GameObject* window = nullptr;  // built hidden
        engine::Button* close = nullptr;
        engine::Button* reset = nullptr;
    };
    static Parts Build(int sortingOrder);
};

}  // namespace Mossgrove::Scenes
