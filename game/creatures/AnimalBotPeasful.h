#pragma once
#include "game/creatures/AnimalBotBiter.h"

namespace Mossgrove::Game {

// A peaceful animal bot: it wanders and leaves everyone alone until it is hurt; from then on
// (until the pool takes it back) it chases and bites its enemy like a hostile bot. A fresh bot's
// enemy is the player, so the first hit by anyone turns it against the player.
class AnimalBotPeasful : public AnimalBotBiter {
public:
    bool currentAgressiveness = false;  // hurt since it was last enabled

    AnimalBotPeasful() = default;
    AnimalBotPeasful(const AnimalBotPeasful& o) : AnimalBotBiter(o) {}

    void OnEnable() override {
        AnimalBotBiter::OnEnable();
        currentAgressiveness = false;
    }

protected:
    bool Agressive() const override { return currentAgressiveness; }
    bool AgentAmongChildren() const override { return false; }
    void OnHurt() override { currentAgressiveness = true; }
};

}  // namespace Mossgrove::Game
