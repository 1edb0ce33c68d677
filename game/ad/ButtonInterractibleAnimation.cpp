/*
 * Watches a button's interactable flag each frame and scales the object when it turns from false
 * to true. pulse_ is both the clock and the on/off state of the animation, and
 * lastFrameInterractible holds the flag to compare with.
 */
#include "game/ad/ButtonInterractibleAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace Mossgrove::Ad {

void ButtonInterractibleAnimation::Start() {
    // The copy constructor does not carry the reference over, so a copy finds the button on its
    // own object here.
    if (!button) button.Reset(GetComponent<engine::Button>());
}

void ButtonInterractibleAnimation::OnEnable() {
    // Pulse at once if it comes up already interactable.
    if (engine::Button* b = button.get(); b && b->interactable) lastFrameInterractible = false;
}

void ButtonInterractibleAnimation::Update() {
    if (engine::Button* b = button.get()) {
        const bool now = b->interactable;
        if (now && !lastFrameInterractible) pulse_ = 0.f;
        lastFrameInterractible = now;
    }
    if (pulse_ < 0.f) return;
    pulse_ += engine::Time::unscaledDeltaTime;
    float scale = 1.f;
    // Linear up, then linear down: 1.1 at 0.15 s, 1.2 at 0.3 s and 1.1 again at 0.45 s.
    if (pulse_ < HALF_SECONDS)
        scale = 1.f + (PULSE_SCALE - 1.f) * (pulse_ / HALF_SECONDS);
    else if (pulse_ < 2.f * HALF_SECONDS)
        scale = PULSE_SCALE - (PULSE_SCALE - 1.f) * ((pulse_ - HALF_SECONDS) / HALF_SECONDS);
    else
        pulse_ = -1.f;
    // Also written on the frame that ends the pulse, which brings the scale back to exactly 1.
    transform()->SetLocalScale(engine::Vector3(scale));
}

void ButtonInterractibleAnimation::OnDisable() {
    if (pulse_ < 0.f) return;
    pulse_ = -1.f;
    transform()->SetLocalScale(engine::Vector3(1.f));
}

}  // namespace Mossgrove::Ad
