#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class AnimatorController;
class Rigidbody;
}  // namespace engine

namespace Mossgrove::Game {

class Character;
class CharacterDamager;
class CharacterStats;
class ChracterAnimator;
class Destroyer;
class PlayerInput;

// The training unit, made in code: a small boxy robot on a rigid body that stays upright, five
// ground probes under its feet, an attack volume in front, a bumper that shoves props it walks
// into, the animation machine from content and the keyboard input. Tagged "Player", so pickups
// take it for the player.
struct CharacterPrefab {
    struct Desc {
        engine::Vector3 position{0.f};
        float yaw = 0.f;      // degrees
        int layer = 0;        // the body's
        int volumeLayer = 0;  // the attack volume's and the bumper's
        int groundMask = ~0;  // what the probes count as ground
        float mass = 2.f;     // kg: with jumpForce it decides how far a jump carries
        float jumpForce = 14.f;
        float speed = 4.f;
        float bumperForce = 120.f;  // the shove of walking into a prop
        bool withInput = true;
    };
    struct Parts {
        engine::GameObject* root = nullptr;
        Character* character = nullptr;
        CharacterStats* stats = nullptr;
        CharacterDamager* damager = nullptr;
        ChracterAnimator* animator = nullptr;
        Destroyer* bumper = nullptr;
        PlayerInput* input = nullptr;
        engine::Rigidbody* body = nullptr;
    };

    static constexpr float HEIGHT = 1.5f;  // units, feet to head top

    // Built inactive; the caller activates it. `controller` may be null (no animation).
    static Parts Build(const Desc& desc, std::shared_ptr<const engine::AnimatorController> controller);
};

}  // namespace Mossgrove::Game
