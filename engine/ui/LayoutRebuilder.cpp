/*
 * Runs the layout pass at once for one subtree, and fits an element to its own minimum or
 * preferred size, one axis at a time.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root) UISystem::Get().LayoutSubtree(root);
}

void ContentSizeFitter::Fit() {
    RectTransform* rt = rectTransform();
    for (int axis = 0; axis < 2; ++axis) {
        FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                              : LayoutUtility::GetPreferredSize(rt, axis);
        auto a = axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
        // Written only on a difference, so an element that already fits is left untouched. The
        // anchors stay as they are and the size delta takes the change.
        if (rt->rect().size()[axis] != size) rt->SetSizeWithCurrentAnchors(a, size);
    }
}

}  // namespace engine
