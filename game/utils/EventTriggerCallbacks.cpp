/*
 * Turns pointer down and pointer up into a single Pressed event, letting the base trigger handle
 * each one first.
 */
#include "game/utils/EventTriggerCallbacks.h"

#include "engine/core/GameObject.h"

namespace Mossgrove::Utils {

void EventTriggerCallbacks::Awake() {
    button = GetComponent<engine::Button>();
}

void EventTriggerCallbacks::OnPointerDown(engine::PointerEventData& e) {
    engine::EventTrigger::OnPointerDown(e);
    // The sender is passed along, so one listener can serve several buttons.
    Pressed.Invoke(this, true);
}

void EventTriggerCallbacks::OnPointerUp(engine::PointerEventData& e) {
    engine::EventTrigger::OnPointerUp(e);
    Pressed.Invoke(this, false);
}

}  // namespace Mossgrove::Utils
