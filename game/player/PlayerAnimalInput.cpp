#include "game/player/PlayerAnimalInput.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/locomotion/AnimalController.h"
#include "game/player/Player.h"

namespace Mossgrove::Game {

void PlayerAnimalInput::Awake() {
    AnimalInput::Awake();
    if (!player) player.Reset(GetComponent<Player>());
}

void PlayerAnimalInput::OnInputsRead() {
    engine::InputRow* row = FindInput(sprintInput);
    if (!row || !row->active) return;
    engine::AnimalController* a = animal();
    Player* p = player.get();
    if (!a || !p) return;
    if (GetButton(*row) && p->energy > SPRINT_MIN_ENERGY) {
        p->speedUpActivated = true;
        a->SetInput("Shift", true);
        // Softer steering is for turning by the stick; moving relative to the camera, the
        // sideways axis is a direction and stays as it is.
        if (!cameraTransform) horizontal = horizontal * 0.9f * std::fabs(horizontal);
    } else {
        a->SetInput("Shift", false);
        p->speedUpActivated = false;
    }
}

void PlayerAnimalInput::RemapReferences(const engine::CloneMap& map) {
    map.Remap(player);
}

}  // namespace Mossgrove::Game
