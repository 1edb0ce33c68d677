#include "game/upgrades/UpgradeInfo.h"

#include <cmath>

namespace Mossgrove::Data {

namespace {
// Two's-complement wrap, as the game's 32-bit integer arithmetic does; signed overflow would
// be undefined here.
std::int32_t Wrap(std::int64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}
}  // namespace

std::int32_t UpgradeInfo::Price() const {
    const std::int64_t p = startPrice;
    const std::int64_t l = currentUpgradeLevel;
    // Only products in float, so nothing can fuse into a wider intermediate.
    const float growth = static_cast<float>(startPrice) * 0.6f * static_cast<float>(currentUpgradeLevel) *
                         static_cast<float>(currentUpgradeLevel);
    const float up = std::ceil(growth);
    // Absurd catalogue values must not make the conversion undefined.
    const std::int64_t extra = std::isfinite(up) && std::fabs(up) < 4e18f ? static_cast<std::int64_t>(up) : 0;
    return Wrap(p + l * p + extra);
}

}  // namespace Mossgrove::Data
