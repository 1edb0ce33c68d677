#pragma once
#include <cstdint>

namespace Mossgrove::Menu::Upgrades {

// The player's derived statistics from its start values, upgrade levels, skill points, family and
// home bonuses. Every term is single precision with the integers converted first, added left to
// right, so the figures match the shop's and the save file's to the last bit.
struct PlayerStats {
    struct Inputs {
        float startLife = 20.f;
        float startAttackStrength = 1.f;
        float startHunterChanceToGetMoreFood = 0.05f;
        float swimInitialAnimSpeed = 1.f;
        // Levels of "lifeUpgradeName", "powerUpgrName", "runnerUpgrName", "hunterUpgrName".
        std::int32_t lifeLevel = 0, powerLevel = 0, runnerLevel = 0, hunterLevel = 0;
        // The player's own skill points.
        std::int32_t lifePoints = 0, energyPoints = 0, attackPoints = 0;
        // Attack points of all babies and of all consorts: each adds a point of the player's health.
        std::int32_t babyAttackPoints = 0, consortAttackPoints = 0;
        // Sums of the bought home improvements by type.
        std::int32_t homeSpeed = 0, homeAttack = 0, homeSwim = 0, homeEnergy = 0, homeLife = 0;
    };

    float maxEnergy = 0.f;
    float maxHealth = 0.f;
    float hunterChance = 0.f;    // currentHunterChanceToGetMoreFood
    float attackStrength = 0.f;  // the locomotion controller's
    float addedGaitSpeed = 0.f;  // added to walk, trot and run
    float swimAnimSpeed = 0.f;   // the swim gait's animation multiplier

    static PlayerStats Compute(const Inputs& in);
};

}  // namespace Mossgrove::Menu::Upgrades
