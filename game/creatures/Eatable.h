#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/creatures/Bot.h"
#include "game/creatures/IEatable.h"

namespace engine {
class AnimalController;
}

namespace Mossgrove::Game {

// A food item lying in the world, placed by a spawner. While the player stands in its trigger
// volume the food controller offers it. Eaten, the player's animal plays its eating action and
// the item goes back to its spawner once that action has begun.
class Eatable : public Bot, public IEatable {
public:
    static constexpr const char* TAG = "Player";
    static constexpr int EAT_ACTION = 2;  // the locomotion controller's eating action

    Eatable() = default;
    Eatable(const Eatable&) = default;

    // Nothing happens while the player's animal is in the air: the item stays where it is.
    void Eaten() override;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDisable() override;

private:
    // Holds the eating action on until the animal is in it, then hands the item back.
    engine::Routine EnableAction(engine::Ref<engine::AnimalController> animal);
    void ReturnToSpawner();
};

}  // namespace Mossgrove::Game
