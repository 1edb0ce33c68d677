#pragma once
// Another store edition shows this picture instead; this edition leaves the image as it is.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/ui/Sprite.h"

namespace Mossgrove::Utilites {

class ChangeImageForAMAZON : public engine::Behaviour {
public:
    std::shared_ptr<engine::Sprite> amazonVersionSprite;

    ChangeImageForAMAZON() = default;
    ChangeImageForAMAZON(const ChangeImageForAMAZON& o)
        : Behaviour(o), amazonVersionSprite(o.amazonVersionSprite) {}
};

}  // namespace Mossgrove::Utilites
