/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle. A press
 * or drag reaches UpdateDrag, which turns the screen point into a fraction of the track;
 * SetNormalizedValue maps that to the range, and Set clamps, stores, draws and then announces it.
 * Range fields can be edited directly, so the value is clamped again on reading and OnLayoutPass
 * redraws when the fraction has moved.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Slider::Slider(const Slider& other)
    : Selectable(other),
      IDragHandler(other),
      IInitializePotentialDragHandler(other),
      fillRect(other.fillRect),
      handleRect(other.handleRect),
      direction(other.direction),
      minValue(other.minValue),
      maxValue(other.maxValue),
      wholeNumbers(other.wholeNumbers),
      onValueChanged(other.onValueChanged),
      value_(other.value_) {}

void Slider::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(fillRect);
    map.Remap(handleRect);
    onValueChanged.RemapReferences(map);
}

// Accepts the bounds in either order. NaN and both infinities become the lower bound, since they
// would otherwise spoil the later arithmetic.
float Slider::ClampValue(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::nearbyint(v);
    return v;
}

float Slider::normalizedValue() const {
    // Equal bounds leave no span to divide by.
    if (minValue == maxValue) return 0.f;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::Lerp(minValue, maxValue, n));
}

// Listeners run only when the stored value changes, but the visuals are refreshed either way.
// Storing and drawing come before Invoke, so a listener that reads the slider sees the new state.
void Slider::Set(float v, bool notify) {
    float next = ClampValue(v);
    if (next == value_) {
        UpdateVisuals();
        return;
    }
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    shownNormalized_ = n;
    int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        auto* img = fill->GetComponent<Image>();
        Vector2 lo(0.f), hi(1.f);
        // A Filled image keeps the full anchors and is cut by its fill amount. Other fills are
        // resized: at n = 0.25 they span 0 to 0.25, or 0.75 to 1 when reversed.
        if (img && img->type == Image::Type::Filled) {
            img->fillAmount = n;
        } else if (reversed()) {
            lo[a] = 1.f - n;
        } else {
            hi[a] = n;
        }
        fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo(0.f), hi(1.f);
        // Equal anchors pin the handle to one point along the axis, while it still stretches
        // across the other.
        lo[a] = hi[a] = reversed() ? 1.f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::OnLayoutPass() {
    if (normalizedValue() != shownNormalized_) UpdateVisuals();
}

// The handle's parent comes first because the handle's anchors are fractions of that same
// rectangle, so pointer and handle agree.
RectTransform* Slider::ClickRect() const {
    if (RectTransform* h = handleRect.get(); h && h->parentRect()) return h->parentRect();
    if (RectTransform* f = fillRect.get(); f && f->parentRect()) return f->parentRect();
    return rectTransform();
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* click = ClickRect();
    UIRect r = click->rect();
    int a = axis();
    if (r.size()[a] <= 0.f) return;
    // With no offset, a pointer 50 units into a 200 unit track gives 0.25, or 0.75 when reversed.
    Vector2 local = click->ScreenPointToLocal(e.position) - r.position() - offset_;
    float n = Mathf::Clamp01(local[a] / r.size()[a]);
    SetNormalizedValue(reversed() ? 1.f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    // Cleared on each accepted press, so an earlier grab of the handle does not shift a press on
    // the track.
    offset_ = {0.f, 0.f};
    RectTransform* h = handleRect.get();
    if (h && h->ContainsScreenPoint(e.position)) {
        // Grabbing the handle keeps it under the pointer instead of jumping its centre there.
        offset_ = h->ScreenPointToLocal(e.position);
        return;
    }
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
    UpdateDrag(e);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Written directly rather than through Set, so enabling does not notify listeners.
    value_ = ClampValue(value_);
    UpdateVisuals();
}

}  // namespace engine
