/*
 * Lays children out in a single row or column, depending on vertical_. Each child is reduced to a
 * minimum, preferred and flexible size; ComputeTotals combines these into what the group itself
 * asks for, and SetLayout uses the same figures to share out the rectangle it receives. Along the
 * main axis the children divide the space between them, while on the other axis each one is fitted
 * on its own.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

HorizontalOrVerticalLayoutGroup::ChildSize HorizontalOrVerticalLayoutGroup::GetChildSize(
    RectTransform* child, int axis, bool control, bool forceExpand) const {
    ChildSize c;
    if (control) {
        LayoutUtility::Sizes s = LayoutUtility::GetSizes(child, axis);
        c = {s.min, s.preferred, s.flexible};
    } else {
        // A child whose size is not controlled counts with its present size as both minimum and
        // preferred, so it neither shrinks nor grows.
        float size = child->sizeDelta()[axis];
        c = {size, size, 0.f};
    }
    // Forced expansion gives each child a weight of at least 1; a larger weight of its own is
    // kept.
    if (forceExpand) c.flexible = std::max(c.flexible, 1.f);
    return c;
}

LayoutGroup::Totals HorizontalOrVerticalLayoutGroup::TotalsOf(int axis,
                                                              const std::vector<ChildSize>& sizes) const {
    float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    // False when axis is the one the children are lined up on: axis 1 for a vertical group, axis 0
    // for a horizontal one.
    bool alongOtherAxis = vertical_ ^ (axis == 1);
    Totals t{combinedPadding, combinedPadding, 0.f};
    for (const ChildSize& c : sizes) {
        if (alongOtherAxis) {
            // Across the line the children do not add up; the largest one decides.
            t.min = std::max(c.min + combinedPadding, t.min);
            t.preferred = std::max(c.preferred + combinedPadding, t.preferred);
            t.flexible = std::max(c.flexible, t.flexible);
        } else {
            t.min += c.min + spacing;
            t.preferred += c.preferred + spacing;
            t.flexible += c.flexible;
        }
    }
    if (!alongOtherAxis && !sizes.empty()) {
        // The loop added a spacing after each child, the last included. Minimums of 30 and 50 with
        // spacing 10 and padding 20 come to 20 + 40 + 60 - 10 = 110.
        t.min -= spacing;
        t.preferred -= spacing;
    }
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

LayoutGroup::Totals HorizontalOrVerticalLayoutGroup::ComputeTotals(int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    std::vector<ChildSize> sizes;
    for (RectTransform* child : LayoutChildren()) sizes.push_back(GetChildSize(child, axis, control, expand));
    return TotalsOf(axis, sizes);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, const UIRect& rect,
                                                           const std::vector<RectTransform*>& children) {
    float size = rect.size()[axis];
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignment = AlignmentOnAxis(childAlignment, axis);
    bool alongOtherAxis = vertical_ ^ (axis == 1);
    int n = static_cast<int>(children.size());
    std::vector<ChildSize> sizes;
    sizes.reserve(children.size());
    for (RectTransform* child : children) sizes.push_back(GetChildSize(child, axis, control, expand));
    // Children and sizes must be indexed through the same mapping, or a reversed group would pair
    // a child with another's size.
    auto at = [&](int i) { return reverseArrangement ? n - 1 - i : i; };
    if (alongOtherAxis) {
        float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (int i = 0; i < n; ++i) {
            RectTransform* child = children[at(i)];
            const ChildSize& c = sizes[at(i)];
            // With 180 inside the padding, a child with minimum 50 and preferred 120 gets 120, or
            // the full 180 if it is flexible.
            float required = std::clamp(inner, c.min, c.flexible > 0.f ? size : c.preferred);
            float start = GetStartOffset(axis, required, rect);
            if (control) {
                SetChildAlongAxis(child, axis, start, rect, required);
            } else {
                float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell, rect);
            }
        }
        return;
    }
    Totals totals = TotalsOf(axis, sizes);
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0.f;
    float surplus = size - totals.preferred;
    if (surplus > 0.f) {
        if (totals.flexible == 0.f) {
            // With no flexible child to take the surplus, the children are positioned as one
            // block. Padding is taken out of the total because only the children's own extent is
            // passed on.
            pos = GetStartOffset(
                axis, totals.preferred - (axis == 0 ? padding.horizontal() : padding.vertical()), rect);
        } else {
            // Surplus is shared by weight: 400 available, 300 preferred and weights 1 and 3 give
            // 100 / 4 = 25, so the children grow by 25 and 75.
            flexMultiplier = surplus / totals.flexible;
        }
    }
    float minMaxLerp = 0.f;
    // Between minimum and preferred, all children move the same fraction: a size of 200 with
    // totals 100 and 300 gives 0.5, so a child of 40 to 120 gets 80. Below the total minimum the
    // fraction stays 0 and the children run past the end. The test avoids dividing by zero.
    if (totals.min != totals.preferred)
        minMaxLerp = Mathf::Clamp01((size - totals.min) / (totals.preferred - totals.min));
    for (int i = 0; i < n; ++i) {
        RectTransform* child = children[at(i)];
        const ChildSize& c = sizes[at(i)];
        float childSize = Mathf::LerpUnclamped(c.min, c.preferred, minMaxLerp) + c.flexible * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, rect, childSize);
        } else {
            // The child keeps its size and is aligned within its share: 60 in a share of 100 at
            // alignment 0.5 is moved by 20.
            float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell, rect);
        }
        // Advances by the computed share even when the child's own size differs, so the next child
        // starts after the whole share.
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::SetLayout(const UIRect& rect) {
    auto children = LayoutChildren();
    // Horizontal goes first because a height can depend on a width, as the row count of a flexible
    // GridLayoutGroup does.
    SetChildrenAlongAxis(0, rect, children);
    SetChildrenAlongAxis(1, rect, children);
}

}  // namespace engine
