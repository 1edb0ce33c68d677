#pragma once
// The game scene's interface: the HUD (bars, coins, food, level, score and combo, the food
// buttons, the pause button), the pause and game-over windows, and the loading screen.
#include "engine/core/GameObject.h"
#include "game/scenes/GameContent.h"

namespace engine {
class Button;
class RawImage;
class Text;
}  // namespace engine
namespace Mossgrove::Game {
class FoodController;
class GUIComboCounter;
class HUDController;
class Player;
}  // namespace Mossgrove::Game
namespace Mossgrove::Levels {
class SceneLoader;
}
namespace Mossgrove::Menu::Upgrades {
class PlayerUpgrades;
}

namespace Mossgrove::Scenes {

struct GameHud {
    struct Parts {
        engine::GameObject* canvas = nullptr;  // built switched off; activate once wired
        Game::HUDController* hud = nullptr;
        Game::GUIComboCounter* combo = nullptr;
        Game::FoodController* food = nullptr;
        engine::Button* pauseButton = nullptr;
        engine::Button* eatButton = nullptr;
        engine::Button* pickUpButton = nullptr;
        engine::Button* shopButton = nullptr;          // opens the upgrade shop
        engine::Button* familyButton = nullptr;        // opens the family screen
        engine::Button* achievementsButton = nullptr;  // opens the achievements window
        engine::Button* mapButton = nullptr;           // opens the world map
        engine::RawImage* portrait = nullptr;   // the player's animal, as PlayerCustomization renders it
        engine::Button* looksButton = nullptr;  // opens the customization menu
    };
    static Parts Build(const GameSettings& settings, Game::Player* player,
                       Menu::Upgrades::PlayerUpgrades* upgrades);

    struct Window {
        engine::GameObject* canvas = nullptr;
        engine::GameObject* screen = nullptr;
        engine::Button* first = nullptr;     // continue / menu
        engine::Button* second = nullptr;    // menu / restart
        engine::Button* close = nullptr;     // the pause window's corner button
        engine::Button* settings = nullptr;  // the pause window's settings button
        engine::Button* quit = nullptr;      // the pause window's: ends the run
        engine::Button* shop = nullptr;      // the pause window's: opens the upgrade shop
        engine::Button* looks = nullptr;     // the pause window's: opens the customization menu
    };
    // Both on a canvas over the HUD; the screens start shown (their components hide them).
    static Window BuildPauseWindow();
    static Window BuildGameOverWindow();

    // A loading screen on the topmost canvas (hidden) and the loader that shows it.
    static Levels::SceneLoader* BuildLoadingScreen();
};

}  // namespace Mossgrove::Scenes
