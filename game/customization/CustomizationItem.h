#pragma once
#include <cstdint>

namespace Mossgrove::Menu::Customization {

// What every cosmetic item has: whether the player owns it and what it costs.
class CustomizationItem {
public:
    bool bought = false;
    std::int32_t price = 0;  // coins
};

}  // namespace Mossgrove::Menu::Customization
