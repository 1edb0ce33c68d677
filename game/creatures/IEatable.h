#pragma once

namespace Mossgrove::Game {

// Something the player can eat: a food item in the world or the body of a killed bot. Hold one
// across frames as engine::Ref<IEatable>; the implementers are components.
class IEatable {
public:
    virtual ~IEatable() = default;
    // Consume this eatable now.
    virtual void Eaten() = 0;
};

}  // namespace Mossgrove::Game
