#pragma once
// Builds the first steps of the game scene: the message window, the on-screen controls (shown
// with the "Touch controls" setting) and the tutorial with its steps from the tutorial file.
#include <map>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace Mossgrove::Game {

class GameMessage;
class GameTimeController;
class Tutorial;

struct TutorialPrefabs {
    static constexpr int MESSAGE_ORDER = 40;  // over the HUD, under the windows

    struct Touch {
        engine::GameObject* root = nullptr;  // shown with the setting
        engine::Transform* knob = nullptr;
        engine::Button* bite = nullptr;
        engine::Button* jump = nullptr;
    };
    // On the HUD's canvas: the stick bottom left, bite and jump over the food buttons.
    static Touch BuildTouchControls(engine::Transform* hud);

    static GameMessage* BuildMessage(GameTimeController* time);

    // The steps name interface elements: `elements` maps the names the tutorial file uses.
    // Throws Data::ContentError for a bad file.
    static Tutorial* BuildTutorial(GameMessage* message, const Touch& touch,
                                   const std::map<std::string, engine::GameObject*>& elements);
};

}  // namespace Mossgrove::Game
