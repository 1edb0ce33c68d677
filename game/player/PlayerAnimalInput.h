#pragma once
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/locomotion/AnimalInput.h"

namespace Mossgrove::Game {

class Player;

// The player's animal input with the sprint gate: the sprint row only sprints while the player has
// more than SPRINT_MIN_ENERGY energy, and turning is softened (h -> 0.9 h |h|) while it does. So a
// sprint drains to 2 and stops by itself; the energy then rests before it comes back. With a
// camera the keys move relative to it (the animal turns toward where it goes) and the sideways
// axis is left unsoftened: it is a direction then, not a turn.
class PlayerAnimalInput : public engine::AnimalInput {
public:
    static constexpr float SPRINT_MIN_ENERGY = 2.f;

    // The input row of the sprint (the row feeding the controller's "Shift"); a missing or
    // inactive row leaves sprinting alone.
    std::string sprintInput = "Shift";
    // The player on the same object when not set.
    engine::Ref<Player> player;

    PlayerAnimalInput() = default;
    PlayerAnimalInput(const PlayerAnimalInput&) = default;

    void Awake() override;

protected:
    void OnInputsRead() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Mossgrove::Game
