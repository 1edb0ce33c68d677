/*
 * Adds up the frame deltas, counting on past the cooldown until a reset.
 */
#include "game/utils/Timer.h"

#include "engine/core/Time.h"

namespace Mossgrove::Utils {

void Timer::Update() {
    curTime += engine::Time::deltaTime;
}

}  // namespace Mossgrove::Utils
