#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimalController;
class Transform;

// One named input of an animal: the controller input it feeds ("Shift", "Jump", "Attack1",
// "Action") and what drives it: a button of the input system ("Sprint", "Fire1") or a key
// ("LeftShift", "Space").
struct InputRow {
    std::string name;
    std::string input;
    bool active = true;
    int heldAtStep = -1;  // the controller's step count when last seen held
};

// Feeds an AnimalController on the same object from the input system every frame: the two
// movement axes and one button per active row. With cameraTransform set the axes move the
// animal relative to the camera; without, horizontal turns and vertical walks forward.
// A press is held for the controller until one of its physics steps has seen it, so a tap in a
// frame without a step is not lost. Disabling the component stops the animal.
//
// Games extend it: OnInputsRead runs after the ordinary inputs were read and before they go to
// the controller (a sprint gate may rewrite "Shift" and soften `horizontal` there); GetAxis and
// GetButton may be overridden to read another source.
class AnimalInput : public Behaviour {
public:
    std::vector<InputRow> inputs = {{"Shift", "Sprint"}, {"Jump", "Jump"}, {"Attack1", "Fire1"}};
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    Ref<Transform> cameraTransform;

    // This frame's axes (-1..1), as read and as changed by OnInputsRead.
    float horizontal = 0.f;
    float vertical = 0.f;

    AnimalInput() = default;
    AnimalInput(const AnimalInput&) = default;

    // The row with this name, or null.
    InputRow* FindInput(std::string_view name);
    AnimalController* animal() const { return animal_.get(); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

protected:
    virtual float GetAxis(const std::string& axis) const;
    virtual bool GetButton(const InputRow& row) const;
    virtual void OnInputsRead() {}

    Ref<AnimalController> animal_;
};

}  // namespace engine
