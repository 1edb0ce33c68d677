#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace Mossgrove::Ad {

// Pulses its button once each time it becomes interactable (a reward became available): up to
// 1.2 times its size over 0.3 s and back over 0.3 s, in real time so it also plays over a paused game.
class ButtonInterractibleAnimation : public engine::Behaviour {
public:
    static constexpr float PULSE_SCALE = 1.2f;
    static constexpr float HALF_SECONDS = 0.3f;

    engine::Ref<engine::Button> button;
    bool lastFrameInterractible = false;

    ButtonInterractibleAnimation() = default;
    ButtonInterractibleAnimation(const ButtonInterractibleAnimation& o) : Behaviour(o) {}

    bool pulsing() const { return pulse_ >= 0.f; }

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    float pulse_ = -1.f;  // real seconds into the running pulse; negative: none
};

}  // namespace Mossgrove::Ad
