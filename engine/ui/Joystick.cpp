/*
 * Turns pointer positions into a stick deflection. Presses and drags go through Deflect, which
 * limits the vector, and Apply, which stores it, moves the knob and writes the axes; release and
 * disabling apply zero.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#ifdef MOSSGROVE_HAS_INPUT
#include "engine/input/Input.h"
#endif

namespace engine {

namespace {
// One writer is shared by all joysticks. Without the input module it starts empty, which Apply
// checks before calling.
Joystick::AxisWriter& Writer() {
#ifdef MOSSGROVE_HAS_INPUT
    static Joystick::AxisWriter writer = [](const std::string& axis, float v) {
        Input::SetVirtualAxis(axis, v);
    };
#else
    static Joystick::AxisWriter writer;
#endif
    return writer;
}
}  // namespace

void Joystick::SetAxisWriter(AxisWriter writer) {
    Writer() = std::move(writer);
}

// Value, held state and rest position are not copied, so a clone starts released.
Joystick::Joystick(const Joystick& other)
    : UIBehaviour(other),
      IPointerDownHandler(other),
      IDragHandler(other),
      IPointerUpHandler(other),
      IInitializePotentialDragHandler(other),
      handle(other.handle),
      movementRange(other.movementRange),
      deadZone(other.deadZone),
      axesToUse(other.axesToUse),
      horizontalAxisName(other.horizontalAxisName),
      verticalAxisName(other.verticalAxisName),
      writeInputAxes(other.writeInputAxes) {}

void Joystick::SetRestPosition(Vector2 p) {
    rest_ = p;
    hasRest_ = true;
}

Vector2 Joystick::restPosition() const {
    // Worked out at each call, so the default rest point follows a joystick that moves.
    return hasRest_ ? rest_ : rectTransform()->worldRect().center();
}

void Joystick::Apply(Vector2 v) {
    value_ = v;
    if (RectTransform* h = handle.get()) h->SetAnchoredPosition(v * movementRange);
    if (writeInputAxes && Writer()) {
        Writer()(horizontalAxisName, v.x);
        Writer()(verticalAxisName, v.y);
    }
}

void Joystick::Deflect(Vector2 p) {
    // Range in screen pixels: the joystick's own scale includes the canvas's.
    float scale = std::fabs(transform()->lossyScale().y);
    float range = movementRange * (scale > 0.f ? scale : 1.f);
    // Prevents dividing by zero; the last deflection stays.
    if (range <= 0.f) return;
    Vector2 d = (p - restPosition()) / range;
    // The unused axis is cleared before the length is taken, so sideways drift cannot reduce the
    // deflection: (1, 1) gives 1, not 0.71.
    if (axesToUse == AxisOption::OnlyHorizontal) d.y = 0.f;
    if (axesToUse == AxisOption::OnlyVertical) d.x = 0.f;
    float m = glm::length(d);
    if (m > 1.f) d /= m;
    // Values above the dead zone are not rescaled: with 0.2, a deflection of 0.25 stays 0.25.
    if (m < deadZone) d = {0.f, 0.f};
    Apply(d);
}

void Joystick::OnPointerDown(PointerEventData& e) {
    held_ = true;
    Deflect(e.position);
}

void Joystick::OnDrag(PointerEventData& e) {
    held_ = true;
    Deflect(e.position);
}

void Joystick::OnPointerUp(PointerEventData&) {
    held_ = false;
    Apply({0.f, 0.f});
}

void Joystick::OnDisable() {
    UIBehaviour::OnDisable();
    // A stick disabled during a drag would otherwise leave its last value in the input axes.
    if (held_ || value_ != Vector2(0.f)) {
        held_ = false;
        Apply({0.f, 0.f});
    }
}

}  // namespace engine
