#pragma once
// The upgrade shop window of the game scene: the balance, the rewarded-video slot and a row per
// upgrade, built from a hidden row template on its own canvas.
#include "engine/core/GameObject.h"

namespace engine {
class Button;
}
namespace Mossgrove::Game {
class GameTimeController;
}
namespace Mossgrove::Menu::Upgrades {
class UpgradeController;
}

namespace Mossgrove::Scenes {

struct ShopWindow {
    // Above the pause window, which can open it.
    static constexpr int GAME_ORDER = 55;

    struct Parts {
        engine::GameObject* canvas = nullptr;
        engine::GameObject* window = nullptr;  // built hidden
        engine::Button* close = nullptr;
        Menu::Upgrades::UpgradeController* shop = nullptr;
    };
    // Either button opens the shop (null for none).
    static Parts Build(int sortingOrder, Game::GameTimeController* time, engine::Button* openButton,
                       engine::Button* openButton2);
};

}  // namespace Mossgrove::Scenes
