/*
 * Offers a food item through its trigger volume and takes it out of the world once eaten. Contact
 * with the player adds the item to the food controller or withdraws it, and the controller's
 * buttons call Eaten. That starts a routine which waits for the animal's action and then hands the
 * item back.
 */
#include "game/creatures/Eatable.h"

#include "engine/core/GameObject.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/physics/Collider.h"
#include "game/creatures/FoodController.h"
#include "game/creatures/Spawner.h"
#include "game/flow/GameState.h"
#include "game/player/Player.h"

namespace Mossgrove::Game {

namespace {
// A substring match: a tag that merely contains TAG counts as the player too.
bool IsPlayer(const engine::Collider& c) {
    return c.gameObject()->tag.find(Eatable::TAG) != std::string::npos;
}

FoodController* Food() {
    GameState* state = GameState::instance.get();
    return state ? state->foodController.get() : nullptr;
}

engine::AnimalController* PlayerAnimal() {
    GameState* state = GameState::instance.get();
    Player* player = state ? state->player.get() : nullptr;
    return player ? player->GetComponent<engine::AnimalController>() : nullptr;
}
}  // namespace

void Eatable::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    if (FoodController* food = Food()) food->FoodFound(this);
}

void Eatable::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    if (FoodController* food = Food()) food->FoodLost(this);
}

void Eatable::OnDisable() {
    StopAllCoroutines();
}

void Eatable::Eaten() {
    engine::AnimalController* animal = PlayerAnimal();
    if (animal && animal->InJumpState()) return;
    if (animal) animal->SetAction(EAT_ACTION);
    StartCoroutine(EnableAction(engine::Ref<engine::AnimalController>(animal)));
}

// Action and ActionID are set again each frame until the animal reports an action state, then
// cleared to false and -1 so the request does not outlive its start. Without an animal, or if it
// is destroyed during the wait, the item is handed back with no action.
engine::Routine Eatable::EnableAction(engine::Ref<engine::AnimalController> animal) {
    for (;;) {
        engine::AnimalController* a = animal.get();
        if (!a || a->InActionState()) {
            if (a) {
                a->Action = false;
                a->ActionID = -1;
            }
            ReturnToSpawner();
            co_return;
        }
        a->Action = true;
        a->ActionID = EAT_ACTION;
        co_await engine::NextFrame{};
    }
}

void Eatable::ReturnToSpawner() {
    // Food put into the scene by hand has no spawner: it just goes away.
    if (Spawner* s = spawner.get())
        s->ReturnInPull(this);
    else
        gameObject()->SetActive(false);
}

}  // namespace Mossgrove::Game
