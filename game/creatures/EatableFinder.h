#pragma once
#include "engine/core/Component.h"

namespace Mossgrove::Game {

// A marker without fields or behaviour.
class EatableFinder : public engine::Component {
public:
    EatableFinder() = default;
    EatableFinder(const EatableFinder&) = default;
};

}  // namespace Mossgrove::Game
