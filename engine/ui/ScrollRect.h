#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// Drags (and mouse-wheels) its content around inside a viewport. Clamped movement keeps the
// content covering the viewport; there is no inertia.
class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // its own rectangle when empty
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    float scrollSensitivity = 20.f;   // canvas units per wheel step
    UIEvent<Vector2> onValueChanged;  // normalized position after a move

    ScrollRect() : UIBehaviour(kScrollRect) {}
    ScrollRect(const ScrollRect& other);

    // 0..1 per axis: 0 shows the content's left/bottom edge, 1 its right/top edge.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 n);

    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = true; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override { (void)e; }
    void OnScroll(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;

private:
    RectTransform* View() const;
    void MoveBy(Vector2 canvasDelta);
    // Content offset limits along each axis, in the viewport's units.
    void Bounds(Vector2& contentMin, Vector2& contentMax, Vector2& viewMin, Vector2& viewMax) const;
};

}  // namespace engine
