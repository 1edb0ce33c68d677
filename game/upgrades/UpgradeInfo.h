#pragma once
#include <cstdint>
#include <string>

namespace Mossgrove::Data {

// One upgrade of the shop: a level from 0 to its maximum, each level dearer than the last.
class UpgradeInfo {
public:
    std::string elementSprite;  // name of the shop picture
    std::int32_t maxUpgradeLevel = 0;
    std::int32_t currentUpgradeLevel = 0;
    std::int32_t startPrice = 0;  // coins for the first level
    std::string name;             // lookup key and localization key of the title
    std::string description;      // localization key

    const std::string& Sprite() const { return elementSprite; }
    std::int32_t MaxUpgradeLevel() const { return maxUpgradeLevel; }
    std::int32_t CurrentUpgradeLevel() const { return currentUpgradeLevel; }
    void SetCurrentUpgradeLevel(std::int32_t level) { currentUpgradeLevel = level; }
    const std::string& Name() const { return name; }
    const std::string& Description() const { return description; }

    // Coins for the next level: P + L*P + ceil(P * 0.6 * L * L), the last term in 32-bit float
    // multiplied left to right, so level 1 of a 100-coin upgrade costs 261, not 260.
    std::int32_t Price() const;
};

}  // namespace Mossgrove::Data
