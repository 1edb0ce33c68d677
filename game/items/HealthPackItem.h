#pragma once
#include "game/items/InterractibleItem.h"

namespace Mossgrove::Game {

// A health pack in the world: heals the player's animal by HEALTH, shown as a green "+10".
class HealthPackItem : public InterractibleItem {
public:
    static constexpr float HEALTH = 10.f;
    static constexpr const char* HEALTH_STR = "+10";

    HealthPackItem() = default;
    HealthPackItem(const HealthPackItem&) = default;

    void Interract() override;
};

}  // namespace Mossgrove::Game
