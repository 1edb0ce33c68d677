/*
 * Switches the animal's controller off and on with the pause and resume events of the game's time
 * controller. It subscribes in Awake and unsubscribes in OnDestroy.
 */
#include "game/player/PlayerFixAnimalFall.h"

#include "engine/core/Engine.h"
#include "engine/locomotion/AnimalController.h"
#include "game/flow/GameTimeController.h"

namespace Mossgrove::Game {

void PlayerFixAnimalFall::Awake() {
    if (!timeController) timeController.Reset(engine::FindObjectOfType<GameTimeController>());
    if (GameTimeController* t = timeController.get()) {
        t->PauseE.Add(this, &PlayerFixAnimalFall::OnPause);
        t->ResumeE.Add(this, &PlayerFixAnimalFall::OnResume);
        // Remembers whose events were joined, so OnDestroy leaves the right controller even if
        // timeController is pointed elsewhere later. The copy constructor leaves it out, since a
        // copy has not subscribed yet.
        subscribed_ = timeController;
    }
}

void PlayerFixAnimalFall::OnDestroy() {
    if (GameTimeController* t = subscribed_.get()) {
        t->PauseE.Remove(this, &PlayerFixAnimalFall::OnPause);
        t->ResumeE.Remove(this, &PlayerFixAnimalFall::OnResume);
    }
    subscribed_.Reset();
}

void PlayerFixAnimalFall::OnPause() {
    if (animal) animal->SetEnabled(false);
}

void PlayerFixAnimalFall::OnResume() {
    if (animal) animal->SetEnabled(true);
}

void PlayerFixAnimalFall::RemapReferences(const engine::CloneMap& map) {
    map.Remap(animal);
    map.Remap(timeController);
}

}  // namespace Mossgrove::Game
