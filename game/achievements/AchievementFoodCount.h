#pragma once
#include "game/achievements/AchievementMoneyCount.h"

namespace Mossgrove::Data::Achievement {

// Follows the food portions the player carries.
class AchievementFoodCount : public AchievementMoneyCount {
protected:
    engine::Event<>& Source(Data::MoneyData& money) const override { return money.FoodChanged; }
    int Read(const Data::MoneyData& money) const override { return money.Food(); }
};

}  // namespace Mossgrove::Data::Achievement
