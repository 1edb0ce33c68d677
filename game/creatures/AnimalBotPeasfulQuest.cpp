/*
 * Gates the bot's speed while enabled; OnDisable restores it, so no gated value outlives the use.
 */
#include "game/creatures/AnimalBotPeasfulQuest.h"

namespace Mossgrove::Game {

void AnimalBotPeasfulQuest::OnEnable() {
    AnimalBotPeasful::OnEnable();
    StartSpeedGate(initialSpeed, player);
}

void AnimalBotPeasfulQuest::OnDisable() {
    speed = initialSpeed;
    AnimalBotPeasful::OnDisable();
}

}  // namespace Mossgrove::Game
