#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform;

// Base of the interface components that take part in the layout and draw pass (graphics,
// canvas groups, layout groups, masks, selectables). While enabled they are listed on their
// element's RectTransform, so the pass finds them without searching components every frame.
// Subclasses that override OnEnable/OnDisable must call these.
class UIBehaviour : public Behaviour {
public:
    enum Kind : unsigned {
        kGraphic = 1u << 0,
        kCanvasGroup = 1u << 1,
        kLayoutGroup = 1u << 2,
        kLayoutElement = 1u << 3,  // answers the layout size questions below
        kClip = 1u << 4,           // clips its children to its rectangle
        kSizeFitter = 1u << 5,
        kSelectable = 1u << 6,
        kCanvas = 1u << 7,
        kScrollRect = 1u << 8,
        kLayoutOverride = 1u << 9,  // a LayoutElement (may take its element out of the layout)
    };
    unsigned uiKind() const { return kind_; }
    std::uint64_t attachOrder() const { return attachOrder_; }
    // The element's rectangle (added on first use when missing).
    RectTransform* rectTransform() const;

    void OnEnable() override;
    void OnDisable() override;

    // Layout sizes in canvas units along an axis (0 horizontal, 1 vertical); negative means
    // "no opinion". Among several answers on one element the highest priority wins.
    virtual float LayoutMin(int axis) const {
        (void)axis;
        return -1.f;
    }
    virtual float LayoutPreferred(int axis) const {
        (void)axis;
        return -1.f;
    }
    virtual float LayoutFlexible(int axis) const {
        (void)axis;
        return -1.f;
    }
    virtual int LayoutPriority() const { return 0; }
    struct LayoutSizes {
        float min = -1.f, preferred = -1.f, flexible = -1.f;
    };
    // All three at once (a layout group computes them in one sweep over its children).
    virtual LayoutSizes GetLayoutSizes(int axis) const {
        return {LayoutMin(axis), LayoutPreferred(axis), LayoutFlexible(axis)};
    }

protected:
    explicit UIBehaviour(unsigned kind);
    UIBehaviour(const UIBehaviour& other);
    void AddKind(unsigned k) { kind_ |= k; }

private:
    unsigned kind_;
    std::uint64_t attachOrder_;
    mutable Ref<RectTransform> rect_;
    bool registered_ = false;
};

}  // namespace engine
