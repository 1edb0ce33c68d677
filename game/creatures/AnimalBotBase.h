#pragma once
#include "engine/core/Event.h"
#include "engine/physics/LayerMask.h"
#include "game/creatures/Bot.h"

namespace Mossgrove::Game {

// The common face of every animal bot: its health, read by the health bar over it.
class AnimalBotBase : public Bot {
public:
    engine::LayerMask waterMask = engine::LayerMask::Nothing;
    // Raised whenever the current health is written.
    engine::Event<> HealthChanged;

    virtual float CurrHealth() const = 0;
    virtual void SetCurrHealth(float value) = 0;
    virtual float MaxHealth() const = 0;
    virtual void SetMaxHealth(float value) = 0;

    void ChangedHealth() { HealthChanged.Invoke(); }

protected:
    AnimalBotBase() = default;
    AnimalBotBase(const AnimalBotBase&) = default;
};

}  // namespace Mossgrove::Game
