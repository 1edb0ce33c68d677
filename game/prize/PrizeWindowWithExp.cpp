/*
 * Writes the starting figures and both rewards into the window at once, then runs one routine that
 * counts the coins and after them the experience up to their new totals.
 */
#include "game/prize/PrizeWindowWithExp.h"

#include <string>

namespace Mossgrove::Prize {

void PrizeWindowWithExp::RemapReferences(const engine::CloneMap& map) {
    PrizeWindow::RemapReferences(map);
    map.Remap(currentExpText);
    map.Remap(rewardExp);
}

void PrizeWindowWithExp::Init(int rewardCoins, int coinsBefore, int rewardXp, int xpBefore) {
    if (auto* t = currentCoinsText.get()) t->text = std::to_string(coinsBefore);
    if (auto* t = this->rewardCoins.get()) t->text = std::to_string(rewardCoins);
    if (auto* t = currentExpText.get()) t->text = std::to_string(xpBefore);
    if (auto* t = rewardExp.get()) t->text = std::to_string(rewardXp);
    WireClose();
    if (countRoutine) StopCoroutine(countRoutine);
    countRoutine = StartCoroutine(Run(rewardCoins, coinsBefore, rewardXp, xpBefore));
}

engine::Routine PrizeWindowWithExp::Run(int rewardCoins, int coinsBefore, int rewardXp, int xpBefore) {
    co_await engine::NextFrame();
    // The extra step makes the count end on the new total: 10 coins before and 5 won take 6 steps,
    // 10 to 15.
    co_await CountUp(currentCoinsText.get(), coinsBefore, rewardCoins + 1);
    co_await CountUp(currentExpText.get(), xpBefore, rewardXp + 1);
}

}  // namespace Mossgrove::Prize
