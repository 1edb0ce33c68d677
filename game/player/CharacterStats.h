#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Mossgrove::Game {

// Combat and movement values of the rigid-body unit, each with a change event.
class CharacterStats : public engine::Behaviour {
public:
    float health = 100.f;
    float maxHealth = 100.f;
    float speed = 4.f;            // units per second at full input
    float rotationSpeed = 180.f;  // degrees per second
    float damage = 10.f;          // one attack
    float jumpForce = 5.f;        // impulse of a jump

    engine::Event<> HealthChanged;
    engine::Event<> SpeedChanged;
    engine::Event<> RotationSpeedChanged;
    engine::Event<> DamageChanged;
    engine::Event<> JumpForceChanged;

    CharacterStats() = default;
    CharacterStats(const CharacterStats&) = default;

    float Health() const { return health; }
    // Capped at maxHealth; no lower bound (a dead unit reads below 0).
    void SetHealth(float value);
    float MaxHealth() const { return maxHealth; }
    // Leaves the current health alone, even above the new cap.
    void SetMaxHealth(float value) { maxHealth = value; }
    float Speed() const { return speed; }
    void SetSpeed(float value);
    float RotationSpeed() const { return rotationSpeed; }
    void SetRotationSpeed(float value);
    float Damage() const { return damage; }
    void SetDamage(float value);
    float JumpForce() const { return jumpForce; }
    void SetJumpForce(float value);
};

}  // namespace Mossgrove::Game
