#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimalController;
}

namespace Mossgrove::Quests {

// While enabled, the player's animal paddles 3.3 times as fast (its swim animation, and so its
// swim speed); disabling it puts back the speed it found.
class SwimModifier : public engine::Behaviour {
public:
    static constexpr float SWIM_RATE = 3.3f;

    float initialSpeed = 1.f;

    SwimModifier() = default;
    SwimModifier(const SwimModifier&) = default;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::AnimalController> animal_;  // the one changed, so the same one is restored
};

}  // namespace Mossgrove::Quests
