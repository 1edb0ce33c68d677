/*
 * Animates an animal's skeleton by computing bone rotations from a few sine waves instead of
 * playing clips. Each LateUpdate optionally refreshes the pose from an Animator, eases a blend
 * weight per state towards it, advances a step phase by ground speed, then writes the bones. Start
 * must capture the rest positions first, since the update returns early while their count differs
 * from the bone count. Weights, phase and clocks persist between frames, whereas rotations are
 * computed afresh, so nothing accumulates on the bones.
 */
#include "engine/render/AnimalPoser.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/AnimalMesh.h"

namespace engine {

namespace {
using B = AnimalBone;

// The rate is in units per second, so a weight going from 0 to 1 at rate 4 takes a quarter of a
// second whatever the frame rate.
float Approach(float cur, float target, float rate, float dt) {
    return Mathf::MoveTowards(cur, target, rate * dt);
}
}  // namespace

void AnimalPoser::RemapReferences(const CloneMap& map) {
    map.Remap(body_);
    animator_.Reset();  // the copy finds its own
}

// Must run while the bones still stand at rest, because their current local positions become the
// baseline. A null bone still gets a zero entry, keeping the list aligned with the bone indices.
void AnimalPoser::Bind() {
    body_ = GetComponentInChildren<SkinnedMeshRenderer>(true);
    restPositions_.clear();
    if (!body_) return;
    for (auto& b : body_->bones) restPositions_.push_back(b ? b->localPosition() : Vector3(0.f));
}

void AnimalPoser::Start() {
    if (!body_ || restPositions_.size() != body_->bones.size()) Bind();
}

bool AnimalPoser::ReadAnimator(bool& realTime) {
    if (!animator_) animator_.Reset(GetComponent<Animator>());
    Animator* a = animator_.get();
    if (!a || !a->isActiveAndEnabled()) return false;
    // Written only once an enabled Animator is found; otherwise the caller's value stands and pose
    // keeps what was last set.
    realTime = a->updateMode() == AnimatorUpdateMode::UnscaledTime;
    auto f = [a](const char* n) { return a->HasParameter(n) ? a->GetFloat(n) : 0.f; };
    auto b = [a](const char* n) { return a->HasParameter(n) && a->GetBool(n); };
    // "Vertical" counts gaits (1 walk, 2 trot, 3 run): about one and a quarter strides a
    // second per gait.
    pose.speed = std::fabs(f("Vertical")) * strideLength * 1.25f;
    pose.turn = f("Horizontal");
    pose.swimming = b("Swim");
    pose.jumping = b("Jump") || b("Fall");
    pose.dead = b("Death");
    // Cleared first, then OR-ed over the layers, so an attack or meal on any one layer counts.
    pose.attacking = false;
    pose.eating = false;
    for (int layer = 0; layer < a->layerCount(); ++layer) {
        const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(layer);
        pose.attacking = pose.attacking || info.IsTag("Attack");
        pose.eating = pose.eating || info.IsName("Eat");
    }
    return true;
}

void AnimalPoser::LateUpdate() {
    SkinnedMeshRenderer* body = body_.get();
    // Bones are indexed by AnimalBone below, so a shorter skeleton has to be refused here.
    if (!body || body->bones.size() < static_cast<std::size_t>(AnimalBone::Count) ||
        restPositions_.size() != body->bones.size())
        return;
    bool realTime = false;
    if (followAnimator) ReadAnimator(realTime);
    const float dt = realTime ? Time::unscaledDeltaTime : Time::deltaTime;
    clock_ += dt;
    const float t = clock_;
    swim_ = Approach(swim_, pose.swimming ? 1.f : 0.f, 4.f, dt);
    jump_ = Approach(jump_, pose.jumping ? 1.f : 0.f, 7.f, dt);
    eat_ = Approach(eat_, pose.eating ? 1.f : 0.f, 4.f, dt);
    turn_ = Approach(turn_, Mathf::Clamp(pose.turn, -1.f, 1.f), 3.f, dt);
    attack_ = Approach(attack_, pose.attacking ? 1.f : 0.f, 10.f, dt);
    dead_ = Approach(dead_, pose.dead ? 1.f : 0.f, 2.5f, dt);
    // Restarts from zero so that each attack begins at the same point of its lunge and jaw waves.
    attackClock_ = pose.attacking ? attackClock_ + dt : 0.f;

    const float speed = std::fabs(pose.speed);
    const float stride = std::max(strideLength, 0.05f);
    // Swimming paddles at a steady beat even when slow.
    const float cycles = speed / stride * (1.f - swim_) + swim_ * 1.6f;
    // Wrapping at a full turn is seamless because the phase is only used in sines and cosines of
    // whole multiples. Speed 2 with stride 0.8 gives 2.5 cycles a second on land.
    phase_ = Mathf::Repeat(phase_ + cycles * dt * animationSpeed * 2.f * Mathf::PI, 2.f * Mathf::PI);
    gait_ = Approach(gait_, Mathf::Clamp01(speed / (stride * 2.5f)), 3.f, dt);
    const float run = Mathf::Clamp01((speed / stride - 2.f) / 2.f);  // faster than two steps a second

    auto bone = [&](B b) { return body->bones[static_cast<std::size_t>(b)].get(); };
    auto rest = [&](B b) { return restPositions_[static_cast<std::size_t>(b)]; };
    auto rot = [&](B b, float pitch, float yaw = 0.f, float roll = 0.f) {
        if (Transform* tr = bone(b)) tr->SetLocalRotation(Quat::Euler(pitch, yaw, roll));
    };

    // The factors fade the walk out as swimming, jumping or death blends in. The paddle below
    // ignores gait_, so a motionless swimmer still moves its legs.
    const float swing = (26.f + 16.f * run) * gait_ * (1.f - swim_) * (1.f - jump_) * (1.f - dead_);
    const float paddle = 35.f * swim_ * (1.f - dead_);
    const float ph = phase_;
    struct Leg {
        B upper, lower;
        float offset;
        bool front;
    };
    // Trot: diagonal pairs move together.
    const Leg legs[4] = {{B::UpperArmL, B::ForearmL, 0.f, true},
                         {B::UpperArmR, B::ForearmR, Mathf::PI, true},
                         {B::ThighL, B::CalfL, Mathf::PI, false},
                         {B::ThighR, B::CalfR, 0.f, false}};
    for (const Leg& leg : legs) {
        const float s = std::sin(ph + leg.offset), c = std::cos(ph + leg.offset);
        float upper = -s * (swing + paddle);
        // The foot lifts while it travels forward.
        float lift = std::max(0.f, c) * (swing * 1.3f + paddle * 0.8f);
        float tuck = jump_ * 40.f;
        if (leg.front) {
            rot(leg.upper, upper - tuck * 0.6f);
            rot(leg.lower, lift + tuck * 1.2f);
        } else {
            // Hind legs bend the opposite way to the forelegs, hence the flipped signs.
            rot(leg.upper, upper + tuck * 0.5f);
            rot(leg.lower, -lift - tuck);
        }
    }

    // Body: bob with the steps, sink into the water, stretch out in a jump, lunge to bite.
    const float bob = std::fabs(std::sin(ph)) * gait_ * (0.015f + 0.03f * run) * stride;
    if (Transform* cg = bone(B::CG)) {
        Vector3 p = rest(B::CG);
        // Dead: down on its side, the torso's half-height above the ground.
        const float lying = rest(B::CG).y - strideLength * 0.12f;
        // Offsets start from the rest height each frame. Fully dead, without bob or swimming, the
        // height comes to strideLength * 0.12, or 0.096 at stride 0.8.
        p.y += bob - swim_ * rest(B::CG).y * 0.35f - dead_ * lying;
        cg->SetLocalPosition(p);
        cg->SetLocalRotation(
            Quat::Euler(-jump_ * 8.f + std::sin(ph * 2.f) * gait_ * 1.5f, 0.f, -turn_ * 6.f + dead_ * 88.f));
    }
    const float breathe = std::sin(t * 2.2f) * 1.2f * (1.f - gait_) * (1.f - dead_);
    const float sway = std::sin(ph) * 3.f * gait_;
    rot(B::Spine, breathe * 0.5f, sway, 0.f);
    // The later spine bones take back the sway and breathing of the first: the yaws sway, -sway/2
    // and -sway/2 sum to zero, leaving only the turn.
    rot(B::Spine1, -breathe * 0.5f, -sway * 0.5f + turn_ * 5.f, 0.f);
    rot(B::Spine2, jump_ * 6.f, -sway * 0.5f + turn_ * 5.f, 0.f);

    const float lunge = attack_ * (18.f + 8.f * std::sin(attackClock_ * 12.f));
    const float graze = eat_ * 45.f;
    rot(B::Neck, lunge * 0.6f + graze - swim_ * 22.f - std::sin(ph * 2.f) * 2.f * gait_, turn_ * 10.f);
    rot(B::Head, lunge * 0.3f + swim_ * 12.f + graze * 0.3f, turn_ * 6.f);
    const float chew = eat_ * (0.5f + 0.5f * std::sin(t * 10.f)) * 14.f;
    rot(B::Jaw, attack_ * (22.f + 10.f * std::sin(attackClock_ * 18.f)) + chew);
    rot(B::Tongue, -attack_ * 6.f);

    const float wag =
        std::sin(t * (3.f + 5.f * gait_)) * (12.f + 8.f * gait_) * (1.f - swim_ * 0.7f) * (1.f - dead_);
    rot(B::Tail, gait_ * 10.f - jump_ * 10.f, wag * 0.5f);
    rot(B::Tail1, gait_ * 4.f, wag * 0.8f);
    rot(B::Tail2, gait_ * 3.f, wag);
    // Only the tip of the slow sine passes 0.94, giving a twitch of up to 12 degrees about every
    // seven seconds.
    const float flick = std::max(0.f, std::sin(t * 0.9f) - 0.94f) * 200.f;
    rot(B::EarL, -attack_ * 25.f, 0.f, -flick);
    rot(B::EarR, -attack_ * 25.f, 0.f, flick);
}

}  // namespace engine
