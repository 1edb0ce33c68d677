#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/creatures/AnimalBotPeasful.h"

namespace Mossgrove::Game {

// A peaceful bot of a quest: it stands still while the player is more than 30 units away
// (checked every second, from one second after it is enabled) and vanishes one frame after its
// death.
class AnimalBotPeasfulQuest : public AnimalBotPeasful {
public:
    float initialSpeed = 0.f;               // speed as it was when last enabled
    engine::Ref<engine::Transform> player;  // the game state's player, taken when enabled

    AnimalBotPeasfulQuest() = default;
    AnimalBotPeasfulQuest(const AnimalBotPeasfulQuest& o) : AnimalBotPeasful(o) {}

    void OnEnable() override;
    void OnDisable() override;

protected:
    engine::Routine Death() override { return DeactivateNextFrame(); }
};

}  // namespace Mossgrove::Game
