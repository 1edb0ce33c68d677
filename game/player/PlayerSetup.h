#pragma once
#include <array>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class NavMeshObstacle;
}  // namespace engine

namespace Mossgrove::Game {

class GameTimeController;
class Player;
class PlayerAimAssist;
class PlayerAnimalInput;
class PlayerAttackTrigger;
class PlayerFixAnimalFall;

// What SetupPlayer adds. Values are the player's starting ones; the upgrade recalculation
// overwrites the energy cap and fills the energy later.
struct PlayerSetupDesc {
    float energy = 10.f;
    float maxEnergy = 10.f;
    GameTimeController* timeController = nullptr;  // null: the scene's one (PlayerFixAnimalFall)
    // The four attack volumes, children "AttackTrigger1".."AttackTrigger4" on the animal's layer,
    // boxes of this size centred this far in front of the animal's origin (local units).
    engine::Vector3 attackVolumeSize{0.6f, 0.6f, 0.6f};
    engine::Vector3 attackVolumeCenter{0.f, 0.5f, 0.8f};
    std::string tag = "Player";
};

struct PlayerParts {
    Player* player = nullptr;
    PlayerAnimalInput* input = nullptr;
    std::array<PlayerAttackTrigger*, 4> attackTriggers{};
    PlayerFixAnimalFall* fixFall = nullptr;
    engine::NavMeshObstacle* body = nullptr;  // null when the animal has no capsule
    PlayerAimAssist* aimAssist = nullptr;
};

// Turns an animal object (with its CapsuleCollider, Rigidbody, Animator and AnimalController
// already on it) into the player: tags it, adds Player, the sprint-gated input, the four attack
// volumes (unless it already has PlayerAttackTriggers, which are kept), the body bots keep out of,
// the bites' aim assist and the pause freeze, and
// plays the jump and attack sounds on the controller's Jumped and AttackStarted.
// The object is switched off while the parts go on, so each wakes with its references set. The
// pointers are for wiring now (GameState.player, playerAttackTrigger1..4); keep Refs.
PlayerParts SetupPlayer(engine::GameObject* animal, const PlayerSetupDesc& desc = {});

}  // namespace Mossgrove::Game
