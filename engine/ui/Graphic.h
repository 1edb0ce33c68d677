#pragma once
#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIPainter.h"

namespace engine {

class Canvas;

// Base of everything drawn on a canvas (Image, RawImage, Text). Draw order is the hierarchy
// order: parents before children, siblings by sibling index; the last drawn is on top and is
// the first to receive a pointer.
class Graphic : public UIBehaviour {
public:
    Color color = Color::white();
    // Receives pointer events (and blocks the ones below). Switched off, the element is
    // invisible to the pointer but still drawn.
    bool raycastTarget = true;

    // The tint the element's widget applies over its colour (hover, press, disabled fades and a
    // toggle's check mark); multiplies color. Fades run on real time when ignoreTimeScale.
    Color tint() const;
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // The nearest canvas above (or on) this element.
    Canvas* canvas() const;
    // Resizes the element to its picture's pixel size (Image, RawImage); no-op otherwise.
    virtual void SetNativeSize() {}

    // Writes the element's geometry; alpha and tint are applied through DrawColor.
    virtual void Populate(UIPainter& painter, const UIElementState& element) const = 0;
    // Whether a point of the element (0..1 fractions of its rectangle) takes the pointer.
    virtual bool HitTest(Vector2 normalized) const {
        (void)normalized;
        return true;
    }
    Color DrawColor(const UIElementState& element) const;

protected:
    Graphic();
    explicit Graphic(unsigned extraKinds);
    Graphic(const Graphic&) = default;

private:
    float Now() const;
    Color tintFrom_ = Color::white();
    Color tintTo_ = Color::white();
    float fadeStart_ = 0.f;
    float fadeDuration_ = 0.f;
    bool fadeRealTime_ = true;
};

}  // namespace engine
