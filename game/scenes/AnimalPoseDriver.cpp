/*
 * Works out an animal's pose from how its transform moved since the last frame and from the
 * animator's state tags. OnEnable finds the poser and animator and resets the motion history;
 * LateUpdate then measures, smooths and writes the pose.
 */
#include "game/scenes/AnimalPoseDriver.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/AnimalPoser.h"

namespace Mossgrove::Scenes {

using namespace engine;

void AnimalPoseDriver::OnEnable() {
    if (!poser_) poser_.Reset(GetComponent<AnimalPoser>());
    if (!animator_) animator_.Reset(GetComponentInParent<Animator>());
    if (AnimalPoser* p = poser_.get()) p->followAnimator = false;
    // A pooled animal comes back alive and standing wherever it was placed.
    placed_ = false;
    speed_ = 0.f;
}

void AnimalPoseDriver::LateUpdate() {
    AnimalPoser* poser = poser_.get();
    if (!poser) return;
    const float dt = Time::deltaTime;
    const Vector3 p = transform()->position();
    const float yaw = transform()->eulerAngles().y;
    // The first frame after enabling compares the position with itself, so the way from an earlier
    // place does not count as movement.
    if (!placed_) {
        lastPosition_ = p;
        lastYaw_ = yaw;
        placed_ = true;
    }
    AnimalPose& pose = poser->pose;
    if (dt > 0.f) {
        const Vector3 d = p - lastPosition_;
        const float v = std::sqrt(d.x * d.x + d.z * d.z) / dt;
        // A teleport (a pooled animal placed again) is not a sprint.
        speed_ = v > 40.f ? 0.f : Mathf::Lerp(speed_, v, Mathf::Clamp01(dt * 12.f));
        // 150 degrees per second is a full turn: 1.5 degrees in 0.02 s gives 0.5. DeltaAngle takes
        // the short way round, so 359 to 1 counts as 2 degrees.
        pose.turn = Mathf::Clamp(Mathf::DeltaAngle(lastYaw_, yaw) / dt / 150.f, -1.f, 1.f);
    }
    lastPosition_ = p;
    lastYaw_ = yaw;

    pose.swimming = false;
    pose.jumping = false;
    pose.attacking = false;
    pose.eating = false;
    pose.dead = false;
    if (Animator* an = animator_.get()) {
        const AnimatorStateInfo info = an->GetCurrentAnimatorStateInfo(0);
        pose.attacking = info.IsTag("Attack");
        pose.dead = info.IsTag("Death");
    }
    pose.speed = pose.dead ? 0.f : speed_;
}

}  // namespace Mossgrove::Scenes
