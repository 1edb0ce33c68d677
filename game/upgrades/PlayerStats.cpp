#include "game/upgrades/PlayerStats.h"

// A fused multiply-add would round once where the game rounds twice (0.4 * L + ...), and the
// stats must come out the same on every machine.
#if defined(__clang__)
#pragma clang fp contract(off)
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif

namespace Mossgrove::Menu::Upgrades {

namespace {
float F(std::int32_t v) {
    return static_cast<float>(v);
}
}  // namespace

PlayerStats PlayerStats::Compute(const Inputs& in) {
    PlayerStats s;
    s.maxEnergy = 5.f * F(in.energyPoints) + 20.f + F(in.homeEnergy);
    s.maxHealth = in.startLife + 2.f * F(in.lifeLevel) + 5.f * F(in.lifePoints) + F(in.babyAttackPoints) +
                  F(in.consortAttackPoints) + F(in.homeLife);
    s.hunterChance = in.startHunterChanceToGetMoreFood + 0.2f * F(in.hunterLevel);
    s.attackStrength = in.startAttackStrength + 0.4f * F(in.powerLevel) + 0.4f * F(in.attackPoints) +
                       0.2f * F(in.homeAttack);
    s.addedGaitSpeed = 0.1f * F(in.runnerLevel) + 0.2f * F(in.homeSpeed) + 0.2f * F(in.energyPoints);
    s.swimAnimSpeed = in.swimInitialAnimSpeed + 0.04f * F(in.homeSwim);
    return s;
}

}  // namespace Mossgrove::Menu::Upgrades
