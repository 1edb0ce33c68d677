#pragma once
#include "engine/core/Math.h"

namespace engine {
class Graphic;
}

namespace Mossgrove::Game {

// Tweens a widget's colour (linearly, in game time) from what it is now to `to` over `toSeconds`
// and, when that ends, to `back` over `backSeconds`. A flash already running on the widget is
// stopped where it got to.
void FlashColor(engine::Graphic* graphic, engine::Color to, float toSeconds, engine::Color back,
                float backSeconds);

}  // namespace Mossgrove::Game
