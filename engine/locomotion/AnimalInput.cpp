/*
 * Reads axes and buttons once a frame and passes them to the AnimalController found in Awake, as
 * input flags plus either a camera-relative direction or raw turn and walk axes.
 */
#include "engine/locomotion/AnimalInput.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/locomotion/AnimalController.h"

namespace engine {

InputRow* AnimalInput::FindInput(std::string_view name) {
    // The pointer leads into the inputs vector, so adding or removing rows can invalidate it.
    for (InputRow& r : inputs)
        if (r.name == name) return &r;
    return nullptr;
}

void AnimalInput::Awake() {
    animal_.Reset(GetComponent<AnimalController>());
}

float AnimalInput::GetAxis(const std::string& axis) const {
    return Input::GetAxis(axis);
}

bool AnimalInput::GetButton(const InputRow& row) const {
    // A bound or on-screen button goes first; otherwise the name may be a key.
    if (!Input::bindings().button(row.input))
        if (auto key = ParseKeyCode(row.input)) return Input::GetKey(*key);
    return Input::GetButton(row.input);  // warns once about a name that is neither
}

void AnimalInput::Update() {
    AnimalController* a = animal_.get();
    if (!a) return;
    horizontal = Mathf::Clamp(GetAxis(horizontalAxis), -1.f, 1.f);
    vertical = Mathf::Clamp(GetAxis(verticalAxis), -1.f, 1.f);
    const int step = a->stepCount();
    for (InputRow& row : inputs) {
        // An inactive row writes nothing, so its controller input keeps its last value.
        if (!row.active) continue;
        bool held = GetButton(row);
        if (held) row.heldAtStep = step;
        // A tap at step 40 stays on in later frames while the count is still 40, and goes off at
        // 41.
        a->SetInput(row.name, held || row.heldAtStep == step);
    }
    OnInputsRead();
    if (Transform* cam = cameraTransform.get()) {
        Vector3 f = cam->forward();
        Vector3 r = cam->right();
        Vector3 dir = Vec3::Normalized(Vector3(f.x, 0.f, f.z)) * vertical +
                      Vec3::Normalized(Vector3(r.x, 0.f, r.z)) * horizontal;
        // Both axes at 1 would give a length of about 1.41; shorter wishes keep their length for
        // slower walking.
        if (glm::length(dir) > 1.f) dir = glm::normalize(dir);
        a->Move(dir);
    } else {
        a->SetMovementAxis(Vector3(horizontal, 0.f, vertical));
    }
}

void AnimalInput::OnDisable() {
    horizontal = vertical = 0.f;
    if (AnimalController* a = animal_.get()) a->Stop();
}

}  // namespace engine
