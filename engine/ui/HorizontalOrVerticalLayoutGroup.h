#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lines the children up in a row (horizontal) or a column (vertical), spacing apart. With
// childControlWidth/Height the group sets the children's sizes from their layout sizes; with
// childForceExpand the children share the leftover space.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

    void SetLayout(const UIRect& rect) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
    Totals ComputeTotals(int axis) const override;

private:
    struct ChildSize {
        float min, preferred, flexible;
    };
    ChildSize GetChildSize(RectTransform* child, int axis, bool control, bool forceExpand) const;
    Totals TotalsOf(int axis, const std::vector<ChildSize>& sizes) const;
    void SetChildrenAlongAxis(int axis, const UIRect& rect, const std::vector<RectTransform*>& children);
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;
};

}  // namespace engine
