#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRect.h"

namespace engine {

class GameObject;
class UIBehaviour;

// The rectangle of an interface element, kept beside its Transform. The hierarchy, the sibling
// order (= draw order), the rotation and the scale are the Transform's; this component adds the
// anchors, the pivot, the anchored position and the size delta, and computes the element's
// rectangle from its parent's. Units are canvas units (screen pixels divided by the canvas
// scale); y grows upwards.
//
// The Transform's local position is kept equal to the pivot's place in the parent rectangle, so
// world positions of interface elements are screen pixels (origin bottom-left). Moving the
// Transform directly (SetPosition) is picked up: the anchored position follows it.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    // The RectTransform of go, added when it has none.
    static RectTransform* Ensure(GameObject* go);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const;
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Offsets of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Anchors to the parent's corners with no offsets: the element fills its parent.
    void Stretch();
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors one axis to a parent edge and places the element inset from it with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // The same for a known parent rectangle (layout groups know their own).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size, const UIRect& parentRect);

    // The rectangle in local space: relative to the pivot, unscaled.
    UIRect rect() const;
    // The four corners in world space (screen pixels): bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The world-space bounding rectangle of the corners.
    UIRect worldRect() const;
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // Screen point to a point in this rectangle's local space (relative to the pivot).
    Vector2 ScreenPointToLocal(Vector2 screenPoint) const;

    RectTransform* parentRect() const;
    // The RectTransforms of the children in sibling order (children without one are skipped).
    // Valid until the hierarchy changes; cached, so the layout pass does not search components.
    const std::vector<RectTransform*>& childRects() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void SetParent(RectTransform* parent, bool worldPositionStays = true);

    // --- used by the interface system ---
    // Interface behaviours of this element in attach order (graphics, groups, layouts, masks).
    const std::vector<Ref<UIBehaviour>>& uiBehaviours() const { return ui_; }
    void RegisterBehaviour(UIBehaviour* b);
    void UnregisterBehaviour(UIBehaviour* b);
    // Rectangle of the element computed for a parent rectangle (local, relative to the parent's pivot).
    UIRect ComputeRectInParent(const UIRect& parentRect) const;
    // Brings anchoredPosition and the Transform's local position into agreement for parentRect.
    void SyncWithTransform(const UIRect& parentRect);
    // Written by the layout pass: world corners as last laid out (screen pixels, see GetWorldCorners).
    const Vector2* laidOutCorners() const { return corners_; }
    void SetLaidOutCorners(const Vector2 c[4]);

private:
    UIRect ParentRectNow() const;
    Vector2 AnchorReference(const UIRect& parentRect) const;
    void WritePosition(const UIRect& parentRect);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0.f, 0.f};
    Vector2 sizeDelta_{100.f, 100.f};
    // The local position this component last wrote into the Transform; a difference means the
    // Transform was moved directly.
    Vector2 written_{0.f, 0.f};
    bool synced_ = false;
    std::vector<Ref<UIBehaviour>> ui_;
    Vector2 corners_[4] = {};
    // Lookup caches, checked against the hierarchy on every use (not copied with the component).
    struct ChildCache {
        std::vector<const Transform*> transforms;  // the children the cache was built for
        std::vector<Ref<RectTransform>> rects;     // empty Refs for children without one
        std::vector<RectTransform*> found;         // what childRects() returns
    };
    mutable ChildCache children_;
    mutable Ref<RectTransform> parentCache_;
    mutable const Transform* parentCacheFor_ = nullptr;
};

}  // namespace engine
