#pragma once
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/scenes/GameContent.h"

namespace engine {
class AnimalController;
}
namespace Mossgrove::Game {
class GameTimeController;
class Player;
class PlayerAnimalInput;
class PlayerAttackTrigger;
}  // namespace Mossgrove::Game
namespace Mossgrove::Menu::Upgrades {
class PlayerUpgrades;
}

namespace Mossgrove::Scenes {

// The player's animal: the procedural body with its bones and fourteen body shapes, the
// locomotion controller with the player's input (camera-relative, with the sprint gate), the
// Player itself, the pause freeze, the statistics from upgrades and skills, and four attack
// volumes in front of the head. Tagged "Player".
struct PlayerPrefab {
    struct Parts {
        engine::GameObject* root = nullptr;
        Game::Player* player = nullptr;
        engine::AnimalController* animal = nullptr;
        Game::PlayerAnimalInput* input = nullptr;
        Menu::Upgrades::PlayerUpgrades* upgrades = nullptr;
        std::array<Game::PlayerAttackTrigger*, 4> attackTriggers{};
    };

    // The body shape the player chose (the registry's customization), else the content's.
    static std::array<float, 14> Shape(const PlayerSettings& settings);
    // Sets the fourteen body-shape weights of an animal made by AnimalBuilder.
    static void ApplyShape(engine::GameObject* animal, const std::array<float, 14>& weights);

    // Built switched off; the caller wires the rest of the scene to it and then activates it.
    static Parts Build(const WorldContent& content, const engine::Vector3& position, float yawDegrees,
                       Game::GameTimeController* timeController);
};

}  // namespace Mossgrove::Scenes
