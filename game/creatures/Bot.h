#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Mossgrove::Game {

class Spawner;

// Carried by every object a spawner places: the spawner to hand it back to (ReturnInPull). A
// Behaviour, because the animal bots and food items are Bots with behaviour of their own.
class Bot : public engine::Behaviour {
public:
    engine::Ref<Spawner> spawner;

    Bot() = default;
    Bot(const Bot&) = default;
};

}  // namespace Mossgrove::Game
