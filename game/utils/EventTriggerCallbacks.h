#pragma once
#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"

namespace Mossgrove::Utils {

// A pointer trigger that also reports press (true) and release (false) of its button to code,
// after the entries configured on it have run.
class EventTriggerCallbacks : public engine::EventTrigger {
public:
    engine::Ref<engine::Button> button;  // the button on the same object, taken on wake
    engine::ThreadSafeEvent<EventTriggerCallbacks*, bool> Pressed;

    EventTriggerCallbacks() = default;
    EventTriggerCallbacks(const EventTriggerCallbacks& other)
        : engine::EventTrigger(other), button(other.button) {}

    void Awake() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void RemapReferences(const engine::CloneMap& map) override {
        engine::EventTrigger::RemapReferences(map);
        map.Remap(button);
    }
};

}  // namespace Mossgrove::Utils
