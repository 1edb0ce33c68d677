/*
 * Computes the whole pose from the elapsed time alone and keeps nothing between calls, so any t
 * can be posed in any order.
 */
#include "game/utils/StarReveal.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace Mossgrove::Utils {

bool StarReveal::Pose(engine::Image* const (&stars)[3], engine::Transform* button, float t) const {
    for (int i = 0; i < 3; ++i) {
        if (!stars[i]) continue;
        const float p = std::clamp((t - starDelays[i]) / starSeconds, 0.f, 1.f);
        stars[i]->color = engine::Color(1.f, 1.f, 1.f, p);
        // With a start scale of 3, a star halfway through (p = 0.5) has scale 3 - 2 * 0.5 = 2.
        const float s = starStartScale + (1.f - starStartScale) * p;
        stars[i]->transform()->SetLocalScale(engine::Vector3(s, s, 1.f));
    }
    const float b = std::clamp((t - buttonDelay) / buttonGrow, 0.f, 1.f);
    if (button) button->SetLocalScale(engine::Vector3(b, b, 1.f));
    // Only the button's end is tested, so the stars must be timed to finish by then.
    return t < buttonDelay + buttonGrow;
}

}  // namespace Mossgrove::Utils
