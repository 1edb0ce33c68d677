/*
 * Works out the colour an element is drawn with: its own color times a tint that can fade. Nothing
 * is updated per frame; a fade is stored as two colours, a start time and a duration, and tint()
 * interpolates on demand.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace engine {

Graphic::Graphic() : UIBehaviour(kGraphic) {}
Graphic::Graphic(unsigned extraKinds) : UIBehaviour(kGraphic | extraKinds) {}

float Graphic::Now() const {
    return fadeRealTime_ ? Time::unscaledTime : Time::time;
}

Color Graphic::tint() const {
    if (fadeDuration_ <= 0.f) return tintTo_;
    float t = Mathf::Clamp01((Now() - fadeStart_) / fadeDuration_);
    return Color::Lerp(tintFrom_, tintTo_, t);
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    // Read before the fade fields change, so a fade interrupted halfway continues from its current
    // colour without a jump.
    Color now = tint();
    if (!useAlpha) target.a = now.a;
    tintFrom_ = now;
    tintTo_ = target;
    fadeRealTime_ = ignoreTimeScale;
    // Now() chooses its clock by fadeRealTime_, so that flag must be set first.
    fadeStart_ = Now();
    fadeDuration_ = duration;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // Starts from the target, not the current tint, so a colour fade in progress still ends at its
    // intended colour.
    Color target = tintTo_;
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

Canvas* Graphic::canvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

Color Graphic::DrawColor(const UIElementState& e) const {
    Color t = tint();
    return {color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a * e.alpha};
}

}  // namespace engine
