#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::LayoutUtility {

namespace {
template <class F>
float Best(const RectTransform* rect, F value, float fallback) {
    if (!rect) return fallback;
    float result = fallback;
    int best = -1000000;
    for (const auto& ref : rect->uiBehaviours()) {
        UIBehaviour* b = ref.get();
        if (!b || !(b->uiKind() & UIBehaviour::kLayoutElement) || !b->isActiveAndEnabled()) continue;
        float v = value(*b);
        if (v < 0.f) continue;
        int p = b->LayoutPriority();
        if (p > best) {
            best = p;
            result = v;
        } else if (p == best && v > result) {
            result = v;
        }
    }
    return result;
}
}  // namespace

float GetMinSize(const RectTransform* rect, int axis) {
    return Best(rect, [axis](const UIBehaviour& b) { return b.LayoutMin(axis); }, 0.f);
}

float GetPreferredSize(const RectTransform* rect, int axis) {
    float pref = Best(rect, [axis](const UIBehaviour& b) { return b.LayoutPreferred(axis); }, 0.f);
    return std::max(GetMinSize(rect, axis), pref);
}

float GetFlexibleSize(const RectTransform* rect, int axis) {
    return Best(rect, [axis](const UIBehaviour& b) { return b.LayoutFlexible(axis); }, 0.f);
}

bool IgnoresLayout(const RectTransform* rect) {
    if (!rect) return true;
    for (const auto& ref : rect->uiBehaviours()) {
        auto* le = dynamic_cast<LayoutElement*>(ref.get());
        if (le && le->isActiveAndEnabled() && le->ignoreLayout) return true;
    }
    return false;
}

}  // namespace engine::LayoutUtility
