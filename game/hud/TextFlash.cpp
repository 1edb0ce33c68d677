/*
 * Chains two linear colour tweens on a widget, the second started by the first one's completion
 * callback.
 */
#include "game/hud/TextFlash.h"

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace Mossgrove::Game {

void FlashColor(engine::Graphic* graphic, engine::Color to, float toSeconds, engine::Color back,
                float backSeconds) {
    if (!graphic) return;
    engine::Tween::Kill(graphic);
    // The widget may be gone when the callback runs, so it holds a Ref and checks it, not the raw
    // pointer.
    engine::Ref<engine::Graphic> target(graphic);
    engine::Tween::Color(graphic, to, toSeconds)
        ->SetEase(engine::Ease::Linear)
        ->OnComplete([target, back, backSeconds] {
            if (engine::Graphic* g = target.get())
                engine::Tween::Color(g, back, backSeconds)->SetEase(engine::Ease::Linear);
        });
}

}  // namespace Mossgrove::Game
