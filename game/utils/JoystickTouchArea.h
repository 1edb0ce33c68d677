#pragma once
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
// Joystick.h uses RectTransform in inline code without including it: it must come first.
#include "engine/ui/RectTransform.h"

#include "engine/ui/Joystick.h"

namespace Mossgrove::Utils {

// A touch surface larger than the on-screen joystick: a press anywhere on it moves the joystick
// (and its background) under the finger and makes that point the stick's rest position; the
// drag and the release go on to the joystick.
class JoystickTouchArea : public engine::Behaviour,
                          public engine::IPointerDownHandler,
                          public engine::IDragHandler,
                          public engine::IPointerUpHandler,
                          public engine::IInitializePotentialDragHandler {
public:
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::Image> backJoystick;

    JoystickTouchArea() = default;
    JoystickTouchArea(const JoystickTouchArea& other)
        : engine::Behaviour(other), joystick(other.joystick), backJoystick(other.backJoystick) {}

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    // The stick follows the finger from the first pixel, as the joystick itself does.
    void OnInitializePotentialDrag(engine::PointerEventData& e) override { e.useDragThreshold = false; }

protected:
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(joystick);
        map.Remap(backJoystick);
    }
};

}  // namespace Mossgrove::Utils
