#pragma once
#include <vector>

#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIRect.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Arranges the active children of its element. The layout pass runs it every frame after its
// own rectangle is known and before the children are visited; a layout-controlled child's
// anchors are set to the parent's top-left corner, its anchored position (and, when the group
// controls sizes, its size) are written. Also reports its own min/preferred/flexible sizes so
// groups can nest.
class LayoutGroup : public UIBehaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Positions the children inside rect (this element's local rectangle).
    virtual void SetLayout(const UIRect& rect) = 0;

    float LayoutMin(int axis) const override { return ComputeTotals(axis).min; }
    float LayoutPreferred(int axis) const override { return ComputeTotals(axis).preferred; }
    float LayoutFlexible(int axis) const override { return ComputeTotals(axis).flexible; }
    LayoutSizes GetLayoutSizes(int axis) const override {
        Totals t = ComputeTotals(axis);
        return {t.min, t.preferred, t.flexible};
    }

protected:
    LayoutGroup() : UIBehaviour(kLayoutGroup | kLayoutElement) {}
    LayoutGroup(const LayoutGroup&) = default;

    struct Totals {
        float min = 0, preferred = 0, flexible = 0;
    };
    virtual Totals ComputeTotals(int axis) const = 0;
    // Active children that take part in the layout, in sibling order (valid during the call).
    std::vector<RectTransform*> LayoutChildren() const;
    // Offset from the parent edge of content needing requiredSpaceWithoutPadding along axis.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding, const UIRect& rect) const;
    // Places child along axis pos from the left (axis 0) or top (axis 1) edge of rect (this
    // element's rectangle); size < 0 keeps its size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, const UIRect& rect,
                                  float size = -1.f);
};

}  // namespace engine
