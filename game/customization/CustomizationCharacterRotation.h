/*
 * Declares the behaviour that links two press-and-release buttons to one turning coroutine, whose
 * handle is its only running state.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}
namespace Mossgrove::Utils {
class EventTriggerCallbacks;
}

namespace Mossgrove::Menu::Customization {

// Two hold-to-turn buttons that spin the menu's preview model, also while the game is paused.
class CustomizationCharacterRotation : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> rotationObj;
    float rotationSpeed = 90.f;  // degrees per second of physics steps
    engine::Ref<Utils::EventTriggerCallbacks> rightButton, leftButton;

    CustomizationCharacterRotation() = default;
    // Leaves rotation_ empty on purpose: the handle belongs to the source's coroutine, so a clone
    // starts at rest and cannot stop the turn of the object it was copied from.
    CustomizationCharacterRotation(const CustomizationCharacterRotation& o)
        : Behaviour(o),
          rotationObj(o.rotationObj),
          rotationSpeed(o.rotationSpeed),
          rightButton(o.rightButton),
          leftButton(o.leftButton) {}

    void Start() override;
    void OnDestroy() override;

    void RotateButtonStateChanged(Utils::EventTriggerCallbacks* button, bool pressed);
    engine::Routine StartRotation(bool direction);
    // Reads the handle itself, which is why Stop must clear it as well as stop the coroutine.
    bool turning() const { return static_cast<bool>(rotation_); }

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Stop();
    engine::RoutineHandle rotation_;
};

}  // namespace Mossgrove::Menu::Customization
