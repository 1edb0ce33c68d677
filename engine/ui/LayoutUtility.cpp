/*
 * Combines the layout sizes reported by an element's active components into one minimum, preferred
 * and flexible answer for an axis. Each single-size getter runs the whole combination and returns
 * one part, so a caller needing several sizes does less work with GetSizes. The same component
 * list decides whether a parent layout skips the element.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::LayoutUtility {

Sizes GetSizes(const RectTransform* rect, int axis) {
    Sizes out;
    if (!rect) return out;
    // Per size: the highest priority answer wins; among equals, the largest.
    int best[3] = {-1000000, -1000000, -1000000};
    float* result[3] = {&out.min, &out.preferred, &out.flexible};
    for (const auto& ref : rect->uiBehaviours()) {
        UIBehaviour* b = ref.get();
        if (!b || !(b->uiKind() & UIBehaviour::kLayoutElement) || !b->isActiveAndEnabled()) continue;
        UIBehaviour::LayoutSizes s = b->GetLayoutSizes(axis);
        float v[3] = {s.min, s.preferred, s.flexible};
        int p = b->LayoutPriority();
        for (int i = 0; i < 3; ++i) {
            // A negative value means no answer, which leaves that size to other components.
            // Minimums of 10 at priority 0 and 4 at priority 1 give 4.
            if (v[i] < 0.f) continue;
            if (p > best[i]) {
                best[i] = p;
                *result[i] = v[i];
            } else if (p == best[i] && v[i] > *result[i]) {
                *result[i] = v[i];
            }
        }
    }
    // Done after the merge, since the two sizes may come from different components: minimum 50
    // with preferred 30 gives preferred 50.
    out.preferred = std::max(out.min, out.preferred);
    return out;
}

float GetMinSize(const RectTransform* rect, int axis) {
    return GetSizes(rect, axis).min;
}
float GetPreferredSize(const RectTransform* rect, int axis) {
    return GetSizes(rect, axis).preferred;
}
float GetFlexibleSize(const RectTransform* rect, int axis) {
    return GetSizes(rect, axis).flexible;
}

bool IgnoresLayout(const RectTransform* rect) {
    if (!rect) return true;
    for (const auto& ref : rect->uiBehaviours()) {
        UIBehaviour* b = ref.get();
        if (!b || !(b->uiKind() & UIBehaviour::kLayoutOverride) || !b->isActiveAndEnabled()) continue;
        if (static_cast<LayoutElement*>(b)->ignoreLayout) return true;
    }
    return false;
}

}  // namespace engine::LayoutUtility
