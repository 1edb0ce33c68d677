#include "game/flow/GameTime.h"

#include <cmath>
#include <limits>

namespace Mossgrove::Game {

namespace {
int TruncateToInt(float value) {
    // Out-of-range and non-finite values take the integer indefinite value, like a hardware cast.
    constexpr float LIMIT = 2147483648.f;  // 2^31, exactly representable
    if (!std::isfinite(value) || value >= LIMIT || value < -LIMIT) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
}  // namespace

GameTime::GameTime(float totalSeconds) {
    const int s = TruncateToInt(totalSeconds);
    if (s >= 60) {
        minutes = s / 60;
        seconds = s % 60;
    } else {
        minutes = 0;
        seconds = s;
    }
}

std::string GameTime::ToString() const {
    return std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

}  // namespace Mossgrove::Game
