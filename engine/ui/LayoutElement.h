#pragma once
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Overrides the layout sizes of its element (canvas units; negative leaves a size to the
// element's other components), or takes the element out of its parent's layout.
class LayoutElement : public UIBehaviour {
public:
    bool ignoreLayout = false;
    float minWidth = -1.f, minHeight = -1.f;
    float preferredWidth = -1.f, preferredHeight = -1.f;
    float flexibleWidth = -1.f, flexibleHeight = -1.f;
    int layoutPriority = 1;

    LayoutElement() : UIBehaviour(kLayoutElement | kLayoutOverride) {}
    LayoutElement(const LayoutElement&) = default;

    float LayoutMin(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float LayoutPreferred(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
    float LayoutFlexible(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }
};

}  // namespace engine
