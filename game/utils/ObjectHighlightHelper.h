#pragma once
#include "engine/core/Behaviour.h"

namespace Mossgrove::Utils {

// An editor helper with neither data nor behaviour in the game.
class ObjectHighlightHelper : public engine::Behaviour {};

}  // namespace Mossgrove::Utils
