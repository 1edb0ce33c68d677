/*
 * Forwards touches on a wide area to the joystick: the press repositions it, and the drag and
 * release events are handed over as they came. Each handler fetches the joystick anew and does
 * nothing without one.
 */
#include "game/utils/JoystickTouchArea.h"

#include "engine/core/Transform.h"

namespace Mossgrove::Utils {

void JoystickTouchArea::OnPointerDown(engine::PointerEventData& e) {
    engine::Joystick* stick = joystick.get();
    // Without a stick the background stays put too, even if it is set.
    if (!stick) return;
    // Interface world positions are screen pixels.
    const engine::Vector3 at(e.position.x, e.position.y, 0.f);
    stick->transform()->SetPosition(at);
    stick->SetRestPosition(e.position);
    if (engine::Image* back = backJoystick.get()) back->transform()->SetPosition(at);
}

void JoystickTouchArea::OnDrag(engine::PointerEventData& e) {
    if (engine::Joystick* stick = joystick.get()) stick->OnDrag(e);
}

void JoystickTouchArea::OnPointerUp(engine::PointerEventData& e) {
    if (engine::Joystick* stick = joystick.get()) stick->OnPointerUp(e);
}

}  // namespace Mossgrove::Utils
