/*
 * Overrides the swim animator rate of the player's animal on enable and writes the saved rate back
 * on disable, to that same animal even if the player has changed meanwhile.
 */
#include "game/quests/race/SwimModifier.h"

#include "engine//locomotion/AnimalController.h"
#include "engine/core/GameObject.h"
#include "game/quests/race/WalkModifier.h"

namespace Mossgrove::Quests {

void SwimModifier::OnEnable() {
    engine::AnimalController* a = WalkModifier::PlayerAnimal();
    animal_.Reset(a);
    if (!a) return;
    initialSpeed = a->swimSpeed.animator;
    a->swimSpeed.animator = SWIM_RATE;
}

void SwimModifier::OnDisable() {
    if (engine::AnimalController* a = animal_.get()) a->swimSpeed.animator = initialSpeed;
    animal_.Reset();
}

}  // namespace Mossgrove::Quests
