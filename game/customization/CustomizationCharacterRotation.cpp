/*
 * Turns a preview object while one of two buttons is held. Start subscribes the same handler to
 * both buttons, a press starts a coroutine that adds a step of yaw each frame, and a release stops
 * it. Both buttons share the one handle rotation_, so a new press replaces the turn in progress.
 */
#include "game/customization/CustomizationCharacterRotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/utils/EventTriggerCallbacks.h"

namespace Mossgrove::Menu::Customization {

void CustomizationCharacterRotation::Start() {
    for (auto* b : {rightButton.get(), leftButton.get()})
        if (b) b->Pressed.Add(this, &CustomizationCharacterRotation::RotateButtonStateChanged);
}

void CustomizationCharacterRotation::OnDestroy() {
    for (auto* b : {rightButton.get(), leftButton.get()})
        if (b) b->Pressed.Remove(this, &CustomizationCharacterRotation::RotateButtonStateChanged);
}

void CustomizationCharacterRotation::Stop() {
    if (rotation_) StopCoroutine(rotation_);
    rotation_ = {};
}

void CustomizationCharacterRotation::RotateButtonStateChanged(Utils::EventTriggerCallbacks* button,
                                                              bool pressed) {
    // Runs on press and release alike, so at most one turn is active. Without it, pressing the
    // second button while the first is held would overwrite the handle and leave the first loop
    // running with nothing to stop it.
    Stop();
    if (!pressed) return;
    if (button == rightButton.get())
        rotation_ = StartCoroutine(StartRotation(true));
    else if (button == leftButton.get())
        rotation_ = StartCoroutine(StartRotation(false));
}

engine::Routine CustomizationCharacterRotation::StartRotation(bool direction) {
    for (;;) {
        // A step per frame of a fixed size: the model turns at the same pace paused or not.
        const float angle = rotationSpeed * engine::Time::fixedDeltaTime * (direction ? 1.f : -1.f);
        if (engine::Transform* t = rotationObj.get()) t->Rotate(engine::Vector3(0.f, angle, 0.f));
        co_await engine::NextFrame();
    }
}

void CustomizationCharacterRotation::RemapReferences(const engine::CloneMap& map) {
    map.Remap(rotationObj);
    map.Remap(rightButton);
    map.Remap(leftButton);
}

}  // namespace Mossgrove::Menu::Customization
