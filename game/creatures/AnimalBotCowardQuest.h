#pragma once
#include "game/creatures/AnimalBotCoward.h"

namespace Mossgrove::Game {

// A coward bot of a quest: its body vanishes one frame after its death instead of lying as food.
class AnimalBotCowardQuest : public AnimalBotCoward {
public:
    AnimalBotCowardQuest() = default;
    AnimalBotCowardQuest(const AnimalBotCowardQuest&) = default;

protected:
    engine::Routine Death() override { return DeactivateNextFrame(); }
};

}  // namespace Mossgrove::Game
