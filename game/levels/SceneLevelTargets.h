#pragma once
#include "engine/core/Behaviour.h"

namespace Mossgrove::Levels {

// Marks the object that holds a scene's level targets; no data and no behaviour of its own.
class SceneLevelTargets : public engine::Behaviour {};

}  // namespace Mossgrove::Levels
