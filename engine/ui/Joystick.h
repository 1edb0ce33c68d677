#pragma once
#include <functional>
#include <string>

#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectTransform;

// An on-screen stick. Dragging deflects the knob (handle) from the rest position by up to
// movementRange canvas units; the deflection, -1..1 per axis, is read with Horizontal() and
// Vertical() and written to the input's virtual axes. Releasing re-centres it. The rest
// position is the joystick's centre unless set, so a larger touch area can move the joystick
// to where a finger lands and pass the drag on.
class Joystick : public UIBehaviour,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler,
                 public IInitializePotentialDragHandler {
public:
    enum class AxisOption { Both, OnlyHorizontal, OnlyVertical };

    Ref<RectTransform> handle;   // the knob, anchored at the joystick's centre
    float movementRange = 60.f;  // canvas units
    float deadZone = 0.f;        // deflections below this fraction read as 0
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";
    bool writeInputAxes = true;

    Joystick() : UIBehaviour(0) {}
    Joystick(const Joystick& other);

    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }
    Vector2 Direction() const { return value_; }
    bool isHeld() const { return held_; }

    // Screen point (pixels) a deflection is measured from.
    void SetRestPosition(Vector2 screenPoint);
    void ClearRestPosition() { hasRest_ = false; }
    Vector2 restPosition() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override { map.Remap(handle); }

    // Where deflections go besides Horizontal()/Vertical(): the input's virtual axes when the
    // input module is linked in; tests may replace it.
    using AxisWriter = std::function<void(const std::string& axis, float value)>;
    static void SetAxisWriter(AxisWriter writer);

private:
    void Deflect(Vector2 screenPoint);
    void Apply(Vector2 value);

    Vector2 value_{0.f, 0.f};
    Vector2 rest_{0.f, 0.f};
    bool hasRest_ = false;
    bool held_ = false;
};

}  // namespace engine
