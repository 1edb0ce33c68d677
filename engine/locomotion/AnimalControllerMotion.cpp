// AnimalController: ground, water, steering and the motion handed to the body.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/locomotion/WaterVolume.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

Vector3 Flat(const Vector3& v) {
    return Vector3(v.x, 0.f, v.z);
}

}  // namespace

float AnimalController::FeetOffset() const {
    const CapsuleCollider* c = capsule_.get();
    if (!c) return 0.f;
    float scale = transform()->lossyScale().y;
    return (c->center.y - c->height * 0.5f) * scale;
}

AnimalController::Ground AnimalController::ProbeGround(const Vector3& feet, float below) const {
    Ground g;
    // Starting this far above the feet finds steps up to maxStepHeight; with the defaults, ground
    // more than 0.45 m above the feet is not seen.
    const float up = maxStepHeight + hover;
    const Vector3 origin = feet + Vector3(0.f, up, 0.f);
    // The ray starts inside the animal's own capsule: skip what belongs to the animal.
    for (const RaycastHit& h :
         Physics::RaycastAll(origin, Vec3::down, up + below, groundLayers, QueryTriggerInteraction::Ignore)) {
        if (!h.collider) continue;
        // Skips colliders attached to the animal's body; the transform test below also covers an
        // animal that has no Rigidbody.
        if (body_ && h.rigidbody == body_.get()) continue;
        if (h.transform && h.transform->IsChildOf(transform())) continue;
        g.hit = true;
        g.height = h.point.y;
        g.normal = h.normal;
        break;
    }
    return g;
}

AnimalController::Water AnimalController::FindWater(const Vector3& feet) const {
    Water w;
    if (WaterVolume* v = WaterVolume::FindAt(feet)) {
        w.collider = v->collider();
        w.surface = v->surfaceHeight();
    }
    for (const auto& ref : waterTriggers_) {
        const Collider* c = ref.get();
        // The list says only that the body touches the water, so the feet are tested separately.
        if (!c || !c->isActiveAndEnabled() || !WaterVolume::ColliderContains(*c, feet)) continue;
        float s = WaterVolume::SurfaceOf(*c);
        // The highest surface wins where waters overlap; on a tie the WaterVolume found first is
        // kept.
        if (!w.collider || s > w.surface) {
            w.collider = c;
            w.surface = s;
        }
    }
    return w;
}

void AnimalController::UpdateWater(const Vector3& feet, const Ground& ground, float dt) {
    (void)dt;
    Water w = FindWater(feet);
    water_.Reset(const_cast<Collider*>(w.collider));
    // Kept when the water is lost, so a swimmer held by SwimKostil still has a surface to float
    // at.
    if (w.collider) lastSurface_ = w.surface;
    // With the surface at 10 m and the default waterLine the feet swim at 9.5 m. Swimming starts
    // over ground below 9.4 m and ends once the ground plus hover reaches 9.5 m.
    const float swimFeet = lastSurface_ - waterLine;
    if (!swimming_) {
        // Sunk to the swimming depth over ground too deep to stand on (a hysteresis of 0.1 m
        // against walking out, so the shore line does not flicker).
        bool deep = !ground.hit || ground.height < swimFeet - 0.1f;
        if (w.collider && feet.y <= swimFeet + 0.02f && deep) {
            swimming_ = true;
            SwimKostil = true;
            grounded_ = rising_ = false;
            verticalSpeed_ = 0.f;
        }
        return;
    }
    bool canStand = ground.hit && ground.height + hover >= swimFeet;
    if (canStand) {
        swimming_ = SwimKostil = false;
        grounded_ = true;
        verticalSpeed_ = 0.f;
    } else if (!w.collider && !SwimKostil) {
        // The water is gone and nothing holds the swimmer up, so it starts falling from rest.
        swimming_ = false;
        grounded_ = false;
        verticalSpeed_ = 0.f;
    }
}

Vector3 AnimalController::Steer(float dt) {
    turn_ = forward_ = 0.f;
    sprinting_ = false;
    if (dead_) {
        groundSpeed_ = 0.f;
        return Vector3(0.f);
    }
    Transform* t = transform();
    Vector3 facing = Vec3::Normalized(Flat(t->forward()));
    if (facing == Vector3(0.f)) facing = Vec3::forward;
    float amount = 0.f;
    float yaw = 0.f;
    // Sprinting decides the gait, and so the turn rate: read it first.
    bool wantsMove =
        useDirection_ ? glm::length(Flat(moveDirection_)) > 0.01f : std::fabs(movementAxis_.z) > 0.01f;
    sprinting_ = Shift && wantsMove && !swimming_;
    const Speeds& sp = currentSpeeds();
    const float maxTurn = sp.rotation * dt;
    // An attack's aim turns the animal; the wish only says how much it walks on.
    Transform* aim = aim_.get();
    if (aim && aimLeft_ > 0.f) {
        aimLeft_ -= dt;
        Vector3 to = Flat(aim->position() - t->position());
        // A target within a millimetre gives no usable direction and would divide by almost zero,
        // so the animal keeps its facing.
        float angle =
            glm::length(to) > 1e-3f ? Vec3::SignedAngle(facing, to / glm::length(to), Vec3::up) : 0.f;
        const float aimTurn = attackAimTurn * dt;
        yaw = Mathf::Clamp(angle, -aimTurn, aimTurn);
        facing = Quat::AngleAxis(yaw, Vec3::up) * facing;
        if (useDirection_) {
            Vector3 d = Flat(moveDirection_);
            float m = std::min(1.f, glm::length(d));
            amount = m > 0.01f ? m * std::max(0.f, glm::dot(facing, d / glm::length(d))) : 0.f;
        } else {
            amount = Mathf::Clamp(movementAxis_.z, -1.f, 1.f);
        }
    } else if (useDirection_) {
        // The aim's time has run out, so the target is let go and normal steering takes over.
        if (aim) aim_.Reset();
        Vector3 d = Flat(moveDirection_);
        float m = std::min(1.f, glm::length(d));
        if (m > 0.01f) {
            Vector3 dn = d / glm::length(d);
            float angle = Vec3::SignedAngle(facing, dn, Vec3::up);
            yaw = Mathf::Clamp(angle, -maxTurn, maxTurn);
            facing = Quat::AngleAxis(yaw, Vec3::up) * facing;
            // Speed follows how well the new facing matches the wish: with 60 degrees still to
            // turn it is half, and at 90 or more the animal turns on the spot.
            amount = m * std::max(0.f, glm::dot(facing, dn));
        }
    } else {
        if (aim) aim_.Reset();
        yaw = Mathf::Clamp(movementAxis_.x, -1.f, 1.f) * maxTurn;
        facing = Quat::AngleAxis(yaw, Vec3::up) * facing;
        amount = Mathf::Clamp(movementAxis_.z, -1.f, 1.f);
    }
    if (yaw != 0.f) {
        // Multiplying from the left turns about the world's up axis, whatever tilt the animal has.
        Quaternion r = Quat::AngleAxis(yaw, Vec3::up) * t->rotation();
        t->SetRotation(r);
    }
    // Measured against the gait's turn rate, so a faster aim turn is capped: 6 degrees in a step
    // where a trot allows 3.6 gives 1.
    turn_ = maxTurn > 0.f ? Mathf::Clamp(yaw / maxTurn, -1.f, 1.f) : 0.f;
    forward_ = amount;
    const float target = amount * sp.groundSpeed();
    // The share is capped at 1 so that a long step cannot overshoot the target speed.
    groundSpeed_ = Mathf::LerpUnclamped(groundSpeed_, target, std::min(1.f, sp.lerpPosition * dt));
    // The easing never quite arrives: close enough is there, so a stop is a stop.
    if (std::fabs(groundSpeed_ - target) < 0.05f) groundSpeed_ = target;
    return facing * groundSpeed_;
}

float AnimalController::VerticalSpeed(const Vector3& feet, const Ground& ground, float dt) {
    if (swimming_) {
        // Float at the swimming depth; bob there rather than snap.
        float target = lastSurface_ - waterLine;
        verticalSpeed_ = 0.f;
        // The speed that would reach the depth in one step, limited to 2 m/s either way.
        return Mathf::Clamp((target - feet.y) / dt, -2.f, 2.f);
    }
    if (grounded_) {
        if (Jump && !dead_ && CanAct()) {
            grounded_ = false;
            rising_ = true;
            // The launch speed that gravity uses up at jumpHeight: sqrt(2 * 20 * 1.2) is about 6.9
            // m/s.
            verticalSpeed_ = std::sqrt(2.f * gravity * jumpHeight);
            Jumped.Invoke();
            return verticalSpeed_;
        }
        if (ground.hit && ground.height >= feet.y - hover - groundSnap) {
            verticalSpeed_ = 0.f;
            // Closes the whole gap to the hover height in one step: feet 0.02 m above the ground
            // with a hover of 0.05 m and a 0.02 s step rise at 1.5 m/s.
            float step = (ground.height + hover - feet.y) / dt;
            return Mathf::Clamp(step, -maxFallSpeed, (maxStepHeight + hover) / dt);
        }
        grounded_ = false;  // walked off an edge
        rising_ = false;
        // The fall begins from zero, not from the last speed used to follow the ground.
        verticalSpeed_ = 0.f;
    }
    verticalSpeed_ = std::max(verticalSpeed_ - gravity * dt, -maxFallSpeed);
    if (rising_ && verticalSpeed_ <= 0.f) rising_ = false;
    // Landing needs a downward or zero speed; otherwise the ground still close below would end a
    // jump in its first steps.
    if (verticalSpeed_ <= 0.f && ground.hit && feet.y + verticalSpeed_ * dt <= ground.height + hover) {
        grounded_ = true;
        verticalSpeed_ = 0.f;
        Landed.Invoke();
        // Not the fall speed but what is left to the hover height, so the feet neither sink in nor
        // stop short. verticalSpeed_ is already zero for the next step.
        return (ground.height + hover - feet.y) / dt;
    }
    return verticalSpeed_;
}

void AnimalController::ApplyMotion(const Vector3& v, float dt) {
    Rigidbody* rb = body_.get();
    // A dynamic body gets the velocity and moves in the physics step, where collisions can stop
    // it. Otherwise the Transform is moved here, with no collision test.
    if (rb && rb->isActiveAndEnabled() && !rb->isKinematic()) {
        rb->SetVelocity(v);
        return;
    }
    transform()->SetPosition(transform()->position() + v * dt);
}

}  // namespace engine
