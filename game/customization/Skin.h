#pragma once
#include <string>

#include "engine/render/AnimalLooks.h"
#include "game/customization/CustomizationItem.h"

namespace Mossgrove::Menu::Customization {

// One body skin of the animal.
class Skin : public CustomizationItem {
public:
    bool babyBought = false;  // owned for the family members; independent of `bought`
    std::string playerSkin;   // name of the body texture
    std::string skinSprite;   // name of the catalogue picture
    engine::CoatDesc coat;    // what the body texture is painted from
};

}  // namespace Mossgrove::Menu::Customization
