#pragma once
#include <cstdint>
#include <string>

#include "game/items/InterractibleItem.h"

namespace Mossgrove::Game {

// A coin in the world: one coin of money, 5 score (times the multiplier) and a coin event for
// the coin quests, with a gold "+1" and the coin sound.
class CoinItem : public InterractibleItem {
public:
    static constexpr std::int32_t MONEY = 1;
    std::string MONEY_STR = "+" + std::to_string(MONEY);

    CoinItem() = default;
    CoinItem(const CoinItem&) = default;

    void Interract() override;
};

}  // namespace Mossgrove::Game
