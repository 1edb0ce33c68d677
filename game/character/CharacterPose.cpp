/*
 * Turns the state and normalised time playing on the animator's first layer into pivot angles,
 * once a frame. LateUpdate works the angles out afresh from those two inputs and writes absolute
 * local rotations, so no limb angle carries over from one state to the next. The shadow is placed
 * apart from that, by a ray cast down from the unit. Null part references are skipped.
 */
#include "game/character/CharacterPose.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Physics.h"

namespace Mossgrove::Game {

namespace {

void Swing(engine::Transform* t, float degrees) {
    if (t) t->SetLocalEulerAngles(engine::Vector3(degrees, 0.f, 0.f));
}

}  // namespace

void CharacterPose::RemapReferences(const engine::CloneMap& map) {
    // The defaulted copy constructor copies these references as they are; a new Transform field
    // needs its own line here, or a clone would move the source unit's part.
    map.Remap(animator);
    map.Remap(body);
    map.Remap(leftArm);
    map.Remap(rightArm);
    map.Remap(leftLeg);
    map.Remap(rightLeg);
    map.Remap(shadow);
}

void CharacterPose::LateUpdate() {
    engine::Animator* a = animator.get();
    // Returning here skips the shadow too, so without an animator it stays where it was built.
    if (!a || a->layerCount() == 0) return;
    const engine::AnimatorPose pose = a->GetPose(0);
    if (!pose.state) return;
    const std::string& state = pose.state->name;
    const float t = pose.time;  // normalised: 0..1 per clip, growing on loops
    const float cycle = std::sin(t * 2.f * 3.14159265f);
    float arms = 0.f, legs = 0.f, right = 0.f, lean = 0.f, bob = 0.f;
    if (state == "Move") {
        // At t = 0.25 the sine is 1: left leg 35, right leg -35, left arm -30, right arm 30
        // degrees.
        legs = 35.f * cycle;
        arms = -30.f * cycle;
        bob = 0.05f * std::abs(cycle);
    } else if (state == "Attack") {
        // The arm rises over the head, then strikes down to the front.
        const float k = std::fmin(t, 1.f);
        // Goes from 0 to -170, then back to -60: k = 0.2 gives -85, k = 0.7 gives -115.
        right = k < 0.4f ? -170.f * (k / 0.4f) : -170.f + 110.f * ((k - 0.4f) / 0.6f);
        lean = 12.f * std::sin(k * 3.14159265f);
    } else if (state == "InAir") {
        arms = -120.f;
        lean = -6.f;
    } else if (state == "Hit") {
        lean = -18.f * std::sin(std::fmin(t, 1.f) * 3.14159265f);
        arms = -40.f;
    } else if (state == "Death") {
        lean = -85.f * std::fmin(t, 1.f);
    } else {
        bob = 0.02f * std::sin(t * 2.f * 3.14159265f);
        arms = 4.f * cycle;
    }
    // Walking swings the arms in turn; in the air both go up together.
    const bool together = state == "InAir" || state == "Hit";
    Swing(leftArm.get(), arms);
    Swing(rightArm.get(), state == "Attack" ? right : (together ? arms : -arms));
    if (state == "InAir") {
        Swing(leftLeg.get(), -50.f);
        Swing(rightLeg.get(), -50.f);
    } else {
        Swing(leftLeg.get(), legs);
        Swing(rightLeg.get(), -legs);
    }
    if (engine::Transform* s = shadow.get()) {
        // A dark patch on whatever is under the unit: without it a jump reads as a step nearer.
        const engine::Vector3 at = transform()->position();
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(at + engine::Vector3(0.f, 0.5f, 0.f), engine::Vec3::down, hit, 30.f,
                                     shadowMask, engine::QueryTriggerInteraction::Ignore)) {
            // One unit up gives 0.75; from 2.8 units up the patch stays at 0.3.
            const float k = std::fmax(0.3f, 1.f - (at.y - hit.point.y) * 0.25f);
            s->SetPositionAndRotation(hit.point + engine::Vector3(0.f, 0.02f, 0.f), engine::Quat::identity());
            s->SetLocalScale(engine::Vector3(k, 1.f, k));
        }
    }
    if (engine::Transform* b = body.get()) {
        b->SetLocalPosition(engine::Vector3(0.f, bob, 0.f));
        b->SetLocalEulerAngles(engine::Vector3(lean, 0.f, 0.f));
    }
}

}  // namespace Mossgrove::Game
