/*
 * Turns drags, wheel steps and requested normalized positions into changes of the content's
 * anchored position. They all pass through MoveBy, which drops the switched-off axes, applies the
 * clamping and then reports the new position to listeners. Bounds gives the content and viewport
 * extents in one space, for the clamping and the normalized values alike; it needs content to be
 * set, so its callers test that first.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/RectTransform.h"

namespace engine {

ScrollRect::ScrollRect(const ScrollRect& other)
    : UIBehaviour(other),
      IInitializePotentialDragHandler(other),
      IBeginDragHandler(other),
      IDragHandler(other),
      IEndDragHandler(other),
      IScrollHandler(other),
      content(other.content),
      viewport(other.viewport),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      scrollSensitivity(other.scrollSensitivity),
      onValueChanged(other.onValueChanged) {}

void ScrollRect::RemapReferences(const CloneMap& map) {
    map.Remap(content);
    map.Remap(viewport);
    onValueChanged.RemapReferences(map);
}

RectTransform* ScrollRect::View() const {
    RectTransform* v = viewport.get();
    return v ? v : rectTransform();
}

void ScrollRect::Bounds(Vector2& cMin, Vector2& cMax, Vector2& vMin, Vector2& vMax) const {
    RectTransform* c = content.get();
    RectTransform* v = View();
    // Both rectangles in the viewport's local space through their world corners.
    Vector3 wc[4];
    c->GetWorldCorners(wc);
    cMin = v->ScreenPointToLocal(Vector2(wc[0]));
    cMax = v->ScreenPointToLocal(Vector2(wc[2]));
    UIRect vr = v->rect();
    vMin = vr.min();
    vMax = vr.max();
}

void ScrollRect::MoveBy(Vector2 d) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) d.x = 0.f;
    if (!vertical) d.y = 0.f;
    if (movementType == MovementType::Clamped) {
        Vector2 cMin, cMax, vMin, vMax;
        Bounds(cMin, cMax, vMin, vMax);
        for (int a = 0; a < 2; ++a) {
            float lo = vMax[a] - cMax[a];  // most the content may move up/right
            float hi = vMin[a] - cMin[a];
            // With a view of 0 to 100, content from -50 to 150 may move between -50 and 50.
            // Content from 0 to 60 gives 40 and 0, so both limits become 20 and the content ends
            // up centred whatever move was asked.
            if (lo > hi) lo = hi = (lo + hi) * 0.5f;  // content smaller than the view: centred
            d[a] = Mathf::Clamp(d[a], std::min(lo, hi), std::max(lo, hi));
        }
    }
    // A move that was clamped away ends here and listeners are not called.
    if (d == Vector2(0.f)) return;
    c->SetAnchoredPosition(c->anchoredPosition() + d);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData&) {}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    // Screen delta into the content's parent units.
    RectTransform* parent = content->parentRect();
    RectTransform* ref = parent ? parent : View();
    // Converting both ends and subtracting cancels the reference's position but keeps its scale:
    // at scale 2, a drag of 10 pixels is 5 units.
    Vector2 d = ref->ScreenPointToLocal(e.position) - ref->ScreenPointToLocal(e.position - e.delta);
    MoveBy(d);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    Vector2 d = e.scrollDelta;
    // A view that scrolls only sideways uses the vertical wheel step when there is no horizontal
    // one.
    if (!vertical && horizontal && d.x == 0.f) d.x = d.y;
    MoveBy({-d.x * scrollSensitivity, -d.y * scrollSensitivity});
}

Vector2 ScrollRect::normalizedPosition() const {
    if (!content) return {0.f, 0.f};
    Vector2 cMin, cMax, vMin, vMax;
    Bounds(cMin, cMax, vMin, vMax);
    Vector2 n;
    for (int a = 0; a < 2; ++a) {
        float range = (cMax[a] - cMin[a]) - (vMax[a] - vMin[a]);
        // Content from -50 to 150 in a view of 0 to 100 has range 100 and gives 0.5. Content no
        // larger than the view reports 0, which also avoids dividing by zero.
        n[a] = range <= 0.f ? 0.f : Mathf::Clamp01((vMin[a] - cMin[a]) / range);
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(Vector2 n) {
    if (!content) return;
    Vector2 cMin, cMax, vMin, vMax;
    Bounds(cMin, cMax, vMin, vMax);
    Vector2 d(0.f);
    for (int a = 0; a < 2; ++a) {
        float range = (cMax[a] - cMin[a]) - (vMax[a] - vMin[a]);
        if (range <= 0.f) continue;
        // The inverse of normalizedPosition: for a view starting at 0 and range 100, a value of
        // 0.25 puts the content's lower edge at -25.
        float wantMin = vMin[a] - Mathf::Clamp01(n[a]) * range;
        d[a] = wantMin - cMin[a];
    }
    MoveBy(d);
}

}  // namespace engine
