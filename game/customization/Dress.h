#pragma once
#include <string>

#include "game/customization/CustomizationItem.h"

namespace Mossgrove::Menu::Customization {

// One hat or one magic sign. An entry without `obj` (hat) or without `material` (sign) puts
// nothing on the animal: it stands for "no hat" or "no sign".
class Dress : public CustomizationItem {
public:
    std::string dressName;  // editor label, never read by the game
    std::string material;   // sign: its effect material; hat: replaces the model's own (empty = keep it)
    std::string obj;        // hat: name of the model template placed on the head
};

}  // namespace Mossgrove::Menu::Customization
