#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool control, bool forceExpand,
                                                    float& min, float& pref, float& flex) const {
    if (control) {
        min = LayoutUtility::GetMinSize(child, axis);
        pref = LayoutUtility::GetPreferredSize(child, axis);
        flex = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        min = pref = child->sizeDelta()[axis];
        flex = 0.f;
    }
    if (forceExpand) flex = std::max(flex, 1.f);
}

LayoutGroup::Totals HorizontalOrVerticalLayoutGroup::ComputeTotals(int axis) const {
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    bool alongOtherAxis = vertical_ ^ (axis == 1);
    Totals t{combinedPadding, combinedPadding, 0.f};
    auto children = LayoutChildren();
    for (RectTransform* child : children) {
        float min, pref, flex;
        GetChildSizes(child, axis, control, expand, min, pref, flex);
        if (alongOtherAxis) {
            t.min = std::max(min + combinedPadding, t.min);
            t.preferred = std::max(pref + combinedPadding, t.preferred);
            t.flexible = std::max(flex, t.flexible);
        } else {
            t.min += min + spacing;
            t.preferred += pref + spacing;
            t.flexible += flex;
        }
    }
    if (!alongOtherAxis && !children.empty()) {
        t.min -= spacing;
        t.preferred -= spacing;
    }
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, const UIRect& rect,
                                                          const std::vector<RectTransform*>& children) {
    float size = rect.size()[axis];
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = AlignmentOnAxis(childAlignment, axis);
    bool alongOtherAxis = vertical_ ^ (axis == 1);
    int n = static_cast<int>(children.size());
    if (alongOtherAxis) {
        float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (int i = 0; i < n; ++i) {
            RectTransform* child = children[reverseArrangement ? n - 1 - i : i];
            float min, pref, flex;
            GetChildSizes(child, axis, control, expand, min, pref, flex);
            float required = std::clamp(inner, min, flex > 0.f ? size : pref);
            float start = GetStartOffset(axis, required, rect);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    Totals totals = ComputeTotals(axis);
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0.f;
    float surplus = size - totals.preferred;
    if (surplus > 0.f) {
        if (totals.flexible == 0.f) {
            pos = GetStartOffset(axis, totals.preferred - (axis == 0 ? padding.horizontal() : padding.vertical()), rect);
        } else {
            flexMultiplier = surplus / totals.flexible;
        }
    }
    float minMaxLerp = 0.f;
    if (totals.min != totals.preferred) minMaxLerp = Mathf::Clamp01((size - totals.min) / (totals.preferred - totals.min));
    for (int i = 0; i < n; ++i) {
        RectTransform* child = children[reverseArrangement ? n - 1 - i : i];
        float min, pref, flex;
        GetChildSizes(child, axis, control, expand, min, pref, flex);
        float childSize = Mathf::LerpUnclamped(min, pref, minMaxLerp) + flex * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::SetLayout(const UIRect& rect) {
    auto children = LayoutChildren();
    SetChildrenAlongAxis(0, rect, children);
    SetChildrenAlongAxis(1, rect, children);
}

}  // namespace engine
