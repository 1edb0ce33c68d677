#pragma once
// The achievements window of the game scene (a row per achievement, built from a hidden row
// template), the badge on its open button and the message line that announces a reached goal.

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace Mossgrove::Game {
class GameTimeController;
class GUITextFadeOut;
}  // namespace Mossgrove::Game

namespace Mossgrove::Data::Achievement {

class AchievementController;

struct AchievementPrefabs {
    // Over the HUD, under the pause and game-over windows.
    static constexpr int GAME_ORDER = 45;

    struct Parts {
        engine::GameObject* canvas = nullptr;
        engine::GameObject* window = nullptr;  // built hidden
        engine::Button* close = nullptr;
        engine::GameObject* badge = nullptr;  // on the open button
        Mossgrove::Game::GUITextFadeOut* message = nullptr;
        AchievementController* controller = nullptr;
    };
    static Parts Build(Mossgrove::Game::GameTimeController* time, engine::Button* openButton);
};

}  // namespace Mossgrove::Data::Achievement
