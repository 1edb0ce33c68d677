/*
 * Gates the hostile bot's speed while enabled and restores the saved value before the base
 * disables.
 */
#include "game/creatures/AnimalBotQuest.h"

namespace Mossgrove::Game {

void AnimalBotQuest::OnEnable() {
    AnimalBot::OnEnable();
    StartSpeedGate(initialSpeed, player);
}

void AnimalBotQuest::OnDisable() {
    speed = initialSpeed;
    AnimalBot::OnDisable();
}

}  // namespace Mossgrove::Game
