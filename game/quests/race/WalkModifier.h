#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimalController;
}

namespace Mossgrove::Quests {

// While enabled, every gait of the player's animal plays (and so covers ground) modificationRate
// times as fast; disabling it puts back the four speeds it found, whatever changed them since.
class WalkModifier : public engine::Behaviour {
public:
    float modificationRate = 2.2f;
    float walkSpeedInitial = 1.f;
    float runSpeedInitial = 1.f;
    float trotSpeedInitial = 1.f;
    float swimSpeedInitial = 1.f;

    WalkModifier() = default;
    WalkModifier(const WalkModifier&) = default;

    void OnEnable() override;
    void OnDisable() override;

    // The game state's player's locomotion controller, or null.
    static engine::AnimalController* PlayerAnimal();

private:
    engine::Ref<engine::AnimalController> animal_;
};

}  // namespace Mossgrove::Quests
