/*
 * Stores each value and then invokes its event, so listeners read the new value; setting an equal
 * value invokes it too.
 */
#include "game/player/CharacterStats.h"

namespace Mossgrove::Game {

void CharacterStats::SetHealth(float value) {
    // With maxHealth 100, 130 is stored as 100 and -5 stays -5.
    health = value > maxHealth ? maxHealth : value;
    HealthChanged.Invoke();
}

void CharacterStats::SetSpeed(float value) {
    speed = value;
    SpeedChanged.Invoke();
}

void CharacterStats::SetRotationSpeed(float value) {
    rotationSpeed = value;
    RotationSpeedChanged.Invoke();
}

void CharacterStats::SetDamage(float value) {
    damage = value;
    DamageChanged.Invoke();
}

void CharacterStats::SetJumpForce(float value) {
    jumpForce = value;
    JumpForceChanged.Invoke();
}

}  // namespace Mossgrove::Game
