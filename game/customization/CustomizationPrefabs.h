#pragma once
// Builds the looks of the game scene: the player's dressing and portrait, the customization
// menu (preview model, skin, hat and sign pages, body-shape sliders, reward button) and the
// first-run name and sex menu.
#include "engine/core/GameObject.h"
#include "engine/render/AnimalLooks.h"

namespace engine {
class Button;
class Camera;
class RawImage;
}  // namespace engine
namespace Mossgrove::Game {
class GameTimeController;
class Tutorial;
}  // namespace Mossgrove::Game

namespace Mossgrove::Menu::Customization {

class CustomizationPhenotype;
class CustomizationSexAndName;
class CustomizationSkinController;
class PlayerCustomization;

struct CustomizationPrefabs {
    static constexpr int PREVIEW_LAYER = 14;  // only the menus' preview camera draws it
    static constexpr int MENU_ORDER = 56;     // over the pause window, which can open the menu
    static constexpr int FIRST_RUN_ORDER = 45;

    // The sign's effect over the head, the portrait camera and PlayerCustomization on the
    // player's animal; the portrait goes to `avatar`.
    static PlayerCustomization* DressPlayer(engine::GameObject* animal, engine::RawImage* avatar,
                                            int playerLayer);

    struct Menu {
        engine::GameObject* canvas = nullptr;
        engine::GameObject* window = nullptr;
        engine::Button* close = nullptr;
        CustomizationSkinController* skins = nullptr;
        CustomizationPhenotype* phenotype = nullptr;
        engine::GameObject* preview = nullptr;  // the model the menus show
        engine::Camera* previewCamera = nullptr;
    };
    // Either button opens the menu (null for none).
    static Menu BuildMenu(const engine::AnimalLooks& looks, engine::GameObject* player,
                          PlayerCustomization* dressing, Game::GameTimeController* time,
                          engine::Button* openButton, engine::Button* openButton2, int playerLayer);

    struct FirstRun {
        engine::GameObject* canvas = nullptr;
        engine::GameObject* window = nullptr;
        CustomizationSexAndName* menu = nullptr;
    };
    static FirstRun BuildFirstRun(const Menu& menu, engine::GameObject* player,
                                  Game::GameTimeController* time, Game::Tutorial* tutorial);
};

}  // namespace Mossgrove::Menu::Customization
