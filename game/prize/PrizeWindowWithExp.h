#pragma once
// The reward window that shows experience too: the coins count up first, then the experience.
#include "game/prize/PrizeWindow.h"

namespace Mossgrove::Prize {

class PrizeWindowWithExp : public PrizeWindow {
public:
    engine::Ref<engine::Text> currentExpText;
    engine::Ref<engine::Text> rewardExp;

    PrizeWindowWithExp() = default;
    PrizeWindowWithExp(const PrizeWindowWithExp& o)
        : PrizeWindow(o), currentExpText(o.currentExpText), rewardExp(o.rewardExp) {}

    void Init(int rewardCoins, int coinsBefore, int rewardXp, int xpBefore);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine Run(int rewardCoins, int coinsBefore, int rewardXp, int xpBefore);
};

}  // namespace Mossgrove::Prize
