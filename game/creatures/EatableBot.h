#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "game/creatures/IEatable.h"

namespace Mossgrove::Game {

class AnimalBot;
class AnimalBotCoward;
class AnimalBotPeasful;

// The edible body of an animal bot: a trigger volume on a child of the bot. From the bot's death
// until it goes back to the pool, the player standing in the volume is offered the body.
//
// A living bot's body is no food, so its volume stays switched off until the bot dies (a volume
// that moves with its bot every physics step is the dearest thing a crowd of bots asks of the
// physics world); Dead() switches it on and looks for the player in it there and then, so a bot
// killed under the player is offered at once.
class EatableBot : public engine::Behaviour, public IEatable {
public:
    static constexpr const char* TAG = "Player";

    // The owning bot: the one of its kind is set, the others are empty. Left all empty, the bot
    // among the parents fills its slot when the body wakes.
    engine::Ref<AnimalBot> anBot;
    engine::Ref<AnimalBotCoward> cowBot;
    engine::Ref<AnimalBotPeasful> peBot;
    bool dead = false;             // only a dead bot is edible
    bool playerInTrigger = false;  // the player is inside the volume now

    EatableBot() = default;
    EatableBot(const EatableBot& o) : Behaviour(o), anBot(o.anBot), cowBot(o.cowBot), peBot(o.peBot) {}

    // The owning bot entered its death state; a player already standing over it is offered it at once.
    void Dead();
    // Whether a collider tagged as the player is inside the volume now.
    bool PlayerInVolume() const;
    void Eaten() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Mossgrove::Game
