#include "game/achievements/Achievement.h"

#include "game/data/MoneyData.h"

namespace Mossgrove::Data::Achievement {

void Achievement::CheckCompleted() {
    if (completed || achievementVal < needAchievementVal) return;
    completed = true;
    AchievementAchieved();
    Reported.Invoke(*this, "completed");
}

bool Achievement::Collect(Data::MoneyData& money) {
    if (!CanCollect()) return false;
    // Marked first: a MoneyChanged handler that rebuilds the window must not offer it again.
    acquired = true;
    money.SetMoney(money.Money() + reward);
    Reported.Invoke(*this, "collected");
    return true;
}

}  // namespace Mossgrove::Data::Achievement
