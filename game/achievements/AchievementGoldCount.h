#pragma once
#include "game/achievements/AchievementMoneyCount.h"

namespace Mossgrove::Data::Achievement {

// Follows the coins the player owns.
class AchievementGoldCount : public AchievementMoneyCount {
protected:
    engine::Event<>& Source(Data::MoneyData& money) const override { return money.MoneyChanged; }
    int Read(const Data::MoneyData& money) const override { return money.Money(); }
};

}  // namespace Mossgrove::Data::Achievement
