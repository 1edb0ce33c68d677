/*
 * Sets the run, walk, trot and swim animator rates of the player's animal on enable and writes the
 * saved ones back on disable. PlayerAnimal finds that animal, for SwimModifier as well.
 */
#include "game/quests/race/WalkModifier.h"

#include "engine//locomotion/AnimalController.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameState.h"
#include "game/player/Player.h"

namespace Mossgrove::Quests {

engine::AnimalController* WalkModifier::PlayerAnimal() {
    Game::GameState* game = Game::GameState::instance.get();
    Game::Player* player = game ? game->player.get() : nullptr;
    if (!player) return nullptr;
    // The player's own reference comes first; the component on the player's object is the
    // fallback.
    if (engine::AnimalController* a = player->playerAnimal.get()) return a;
    return player->GetComponent<engine::AnimalController>();
}

void WalkModifier::OnEnable() {
    engine::AnimalController* a = PlayerAnimal();
    animal_.Reset(a);
    if (!a) return;
    runSpeedInitial = a->runSpeed.animator;
    walkSpeedInitial = a->walkSpeed.animator;
    trotSpeedInitial = a->trotSpeed.animator;
    swimSpeedInitial = a->swimSpeed.animator;
    // The rate replaces the saved value and does not multiply it: a gait found at 1.5 goes to 2.2,
    // not 3.3.
    a->runSpeed.animator = modificationRate;
    a->walkSpeed.animator = modificationRate;
    a->trotSpeed.animator = modificationRate;
    a->swimSpeed.animator = modificationRate;
}

void WalkModifier::OnDisable() {
    engine::AnimalController* a = animal_.get();
    animal_.Reset();
    if (!a) return;
    a->runSpeed.animator = runSpeedInitial;
    a->walkSpeed.animator = walkSpeedInitial;
    a->trotSpeed.animator = trotSpeedInitial;
    a->swimSpeed.animator = swimSpeedInitial;
}

}  // namespace Mossgrove::Quests
