/*
 * Supplies layout groups with the children to arrange, the aligned start of their content, and the
 * placing of one child along one axis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (RectTransform* rt : rectTransform()->childRects()) {
        GameObject* go = rt->gameObject();
        // Skipped children take up no space.
        if (!go->activeSelf() || go->destroyRequested() || LayoutUtility::IgnoresLayout(rt)) continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding, const UIRect& rect) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = rect.size()[axis];
    // A width of 300, paddings of 10 and content of 200 leave 80; alignment 0.5 gives 10 + 40 =
    // 50. Overflowing content makes this negative.
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(childAlignment, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, const UIRect& rect,
                                    float size) {
    // A negative size means the child keeps its own.
    if (size < 0.f) size = child->sizeDelta()[axis];
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                         pos, size, rect);
}

}  // namespace engine
