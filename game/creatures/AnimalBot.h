#pragma once
#include "game/creatures/AnimalBotBiter.h"

namespace Mossgrove::Game {

// A hostile animal bot: it wanders the navigation mesh, chases its enemy (at first the player)
// when it comes near, bites it every 2 s and, killed, lies 20 s as food before it goes back to
// the pool. A bot handed out again by the pool has no enemy until someone hits it.
class AnimalBot : public AnimalBotBiter {
public:
    AnimalBot() = default;
    AnimalBot(const AnimalBot&) = default;
};

}  // namespace Mossgrove::Game
