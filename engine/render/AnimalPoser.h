#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimalPose.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

class Animator;

// Procedural walk, run, swim, jump and attack for the animal AnimalBuilder makes: each late
// update it bends the bones of the body's SkinnedMeshRenderer from `pose` and game time.
// States blend in and out over a fraction of a second.
class AnimalPoser final : public Behaviour {
public:
    AnimalPose pose;
    float animationSpeed = 1.f;  // multiplies the step rhythm
    float strideLength = 0.8f;   // world units per step cycle; AnimalBuilder sets it from the legs
    // With an Animator on this object, `pose` is read from it each frame: "Vertical" (gait index
    // × forward input) for the pace, "Horizontal" for the lean, the bools "Swim", "Jump",
    // "Fall" and "Death", and states tagged "Attack" or named "Eat". The animator's update mode
    // decides whether the pose moves on game time or real time.
    bool followAnimator = true;

    void Start() override;
    void LateUpdate() override;
    // The blend of each state now, 0..1 (for tests and tools).
    float swimWeight() const { return swim_; }
    float jumpWeight() const { return jump_; }
    float attackWeight() const { return attack_; }
    float phase() const { return phase_; }

protected:
    void RemapReferences(const CloneMap& map) override;

private:
    void Bind();
    // Reads the Animator's parameters into pose; false without one. realTime: it plays on
    // unscaled time.
    bool ReadAnimator(bool& realTime);
    Ref<SkinnedMeshRenderer> body_;
    Ref<Animator> animator_;  // found on the first frame that needs it
    std::vector<Vector3> restPositions_;
    float phase_ = 0.f;
    float gait_ = 0.f;
    float swim_ = 0.f, jump_ = 0.f, attack_ = 0.f, eat_ = 0.f, turn_ = 0.f, dead_ = 0.f;
    float clock_ = 0.f;  // seconds of the pose's own time
    float attackClock_ = 0.f;
};

}  // namespace engine
