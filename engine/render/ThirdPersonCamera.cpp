#include "engine/render/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"

namespace engine {

void ThirdPersonCamera::Orbit(float dx, float dy) {
    yaw = Mathf::Repeat(yaw + dx * orbitSpeed, 360.f);
    pitch = Mathf::Clamp(pitch + dy * orbitSpeed, minPitch, maxPitch);
    sinceOrbit_ = 0.f;
}

void ThirdPersonCamera::OrbitByPixels(float dx, float dy) {
    if (!(orbitSpeed > 0.f) || !std::isfinite(dx) || !std::isfinite(dy)) return;
    // Mouse up (+y) lowers the camera to look up at the target, unless inverted.
    const float k = degreesPerPixel / orbitSpeed;
    Orbit(dx * k, (invertY ? dy : -dy) * k);
}

void ThirdPersonCamera::Zoom(float delta) {
    distance = Mathf::Clamp(distance - delta * zoomSpeed, minDistance, std::max(minDistance, maxDistance));
}

Vector3 ThirdPersonCamera::Focus() const {
    return target->position() + Vector3(0.f, height, 0.f);
}

float ThirdPersonCamera::ClearDistance(const Vector3& focus, const Vector3& back, int* blockedBy) const {
    float clear = distance;
    RaycastHit hit;
    auto stop = [&](float at) {
        if (at >= clear) return;
        clear = at;
        if (blockedBy && hit.collider) *blockedBy = hit.collider->gameObject()->layer;
    };
    if (obstacleMask != 0) {
        // Nothing straight between the player and the lens.
        if (Physics::Raycast(focus, back, hit, clear, obstacleMask, QueryTriggerInteraction::Ignore))
            stop(std::max(0.f, hit.distance - collisionRadius));
        // Room round the lens. A sweep stops at the first touch, even a graze on a trunk the player
        // walks past: such a touch goes on beyond it, and only counts if the lens would end up
        // against it.
        constexpr int kSweeps = 4;
        constexpr float kGraze = 0.4f;  // |cos| between the surface and the sweep below this grazes
        float grazes[kSweeps];
        int grazeCount = 0;
        float from = 0.f;
        for (int i = 0; i < kSweeps && from < clear; ++i) {
            if (!Physics::SphereCast(focus + back * from, collisionRadius, back, hit, clear - from,
                                     obstacleMask, QueryTriggerInteraction::Ignore))
                break;
            const float at = from + std::max(0.f, hit.distance);
            if (std::fabs(glm::dot(hit.normal, back)) >= kGraze) {
                stop(at);
                break;
            }
            grazes[grazeCount++] = at;
            from = at + collisionRadius;
        }
        for (int i = grazeCount - 1; i >= 0; --i) {
            if (!Physics::CheckSphere(focus + back * clear, collisionRadius * 0.9f, obstacleMask,
                                      QueryTriggerInteraction::Ignore))
                break;
            clear = std::min(clear, grazes[i]);
        }
    }
    // Low down, beside the trunk, the narrow sweep is enough; only a touch high up means a top.
    if (overheadMask != 0 && overheadRadius > collisionRadius &&
        Physics::SphereCast(focus, overheadRadius, back, hit, clear, overheadMask,
                            QueryTriggerInteraction::Ignore) &&
        hit.point.y > focus.y + overheadAbove)
        stop(std::max(0.f, hit.distance));
    return clear;
}

Vector3 ThirdPersonCamera::AboveFloor(Vector3 p) const {
    if (floorMask == 0) return p;
    // From well above, so a camera already below the surface still finds it.
    constexpr float kProbe = 200.f;
    RaycastHit hit;
    if (Physics::Raycast(p + Vector3(0.f, kProbe, 0.f), Vec3::down, hit, kProbe + 50.f, floorMask,
                         QueryTriggerInteraction::Collide))
        p.y = std::max(p.y, hit.point.y + floorClearance);
    return p;
}

float ThirdPersonCamera::SteepestPitch() const {
    return std::min(pitch + std::max(0.f, maxLift), std::max(pitch, maxPitch));
}

float ThirdPersonCamera::Reach(const Vector3& focus, float atPitch, Vector3& back, int* blockedBy) const {
    const float steepest = Mathf::Clamp(SteepestPitch(), -89.f, 89.f);
    atPitch = Mathf::Clamp(atPitch, -89.f, steepest);
    back = -(Quat::Euler(atPitch, yaw, 0.f) * Vec3::forward);
    // A wanted place under the water or the ground is lifted first: the sweep then aims there.
    const Vector3 wanted = AboveFloor(focus + back * distance);
    float reach = glm::length(wanted - focus);
    if (reach > 1e-4f) {
        const Vector3 lifted = (wanted - focus) / reach;
        if (std::asin(Mathf::Clamp(lifted.y, -1.f, 1.f)) * Mathf::Rad2Deg <= steepest) {
            back = lifted;
        } else {
            // Lifting it that far would tip the view down onto the animal: stay at the steepest
            // pitch and come in instead, short of where that line meets the floor.
            back = -(Quat::Euler(steepest, yaw, 0.f) * Vec3::forward);
            reach = distance;
            RaycastHit hit;
            if (floorMask != 0 &&
                Physics::Raycast(focus, back, hit, distance, floorMask, QueryTriggerInteraction::Collide))
                reach = std::max(0.f, hit.distance - floorClearance - collisionRadius);
        }
    }
    return std::min(reach, ClearDistance(focus, back, blockedBy));
}

void ThirdPersonCamera::Place(const Vector3& focus, float dt, bool snap) {
    // Ground rising close behind (a bank, a hillside): the view rises to look over it rather
    // than pushing into the player. Trunks and animals only pull it in.
    float wantLift = 0.f;
    Vector3 back;
    int blockedBy = -1;
    const float wantReach = distance * 0.8f;
    const float room = std::max(0.f, SteepestPitch() - pitch);
    if (room > 0.f && Reach(focus, pitch, back, &blockedBy) < wantReach && blockedBy >= 0 &&
        (floorMask & (1 << blockedBy)) != 0) {
        // The least lift that clears it, else the most there is (the rest is pulling in).
        constexpr int kTries = 4;
        wantLift = room;
        for (int i = 1; i < kTries; ++i) {
            const float lift = room * static_cast<float>(i) / kTries;
            if (Reach(focus, pitch + lift, back) >= wantReach) {
                wantLift = lift;
                break;
            }
        }
    }
    if (snap) {
        lift_ = wantLift;
    } else {
        // Eased both ways, so rolling ground under a running animal never jerks the view.
        const float eased = Mathf::Lerp(lift_, wantLift, 1.f - std::exp(-liftSharpness * dt));
        lift_ = Mathf::MoveTowards(lift_, eased, liftSpeed * dt);
    }
    lift_ = std::min(lift_, room);
    const float reach = Reach(focus, pitch + lift_, back);
    // In at once (never through), out gently (no popping when a trunk slides by).
    if (snap || reach < current_)
        current_ = reach;
    else
        current_ = std::min(reach, current_ + pullOutSpeed * dt);
    const Vector3 at = AboveFloor(focus + back * current_);
    transform()->SetPosition(at);
    if (glm::length(focus - at) > 1e-4f) transform()->LookAt(focus);
    if (Camera* cam = GetComponent<Camera>()) {
        // The middle of the animal, between its feet and the focus over them.
        cam->seeThroughFocus = focus - Vector3(0.f, height * 0.5f, 0.f);
        cam->seeThroughRadius = seeThroughRadius;
    }
}

void ThirdPersonCamera::Snap() {
    if (!target) return;
    focus_ = Focus();
    Place(focus_, 0.f, true);
    placed_ = true;
}

void ThirdPersonCamera::Start() {
    Snap();
}

void ThirdPersonCamera::LateUpdate() {
    if (!target) return;
    const float dt = Time::unscaledDeltaTime;
    sinceOrbit_ += dt;
    if (useInput) {
        // A drag counts only what the pointer did with the button down: the way it came over
        // the window before the press would jump the view.
        const bool always = mouseLook || orbitMouseButton < 0;
        const Vector2 d = always ? Input::mouseDelta() : Input::mouseDragDelta(orbitMouseButton);
        if (d.x != 0.f || d.y != 0.f) OrbitByPixels(d.x, d.y);
        if (const float wheel = Input::mouseScrollDelta().y; wheel != 0.f) Zoom(wheel);
    }
    if (followTargetHeading && sinceOrbit_ > headingReturnDelay && Time::timeScale > 0.f) {
        const Vector3 f = target->forward();
        if (std::fabs(f.x) + std::fabs(f.z) > 1e-3f) {
            const float want = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
            yaw += Mathf::DeltaAngle(yaw, want) * Mathf::Clamp01(dt * 1.5f);
        }
    }
    const Vector3 focus = Focus();
    const bool snap = !placed_ || followSharpness <= 0.f;
    focus_ = snap ? focus : Vec3::Lerp(focus_, focus, 1.f - std::exp(-followSharpness * dt));
    Place(focus_, dt, snap);
    placed_ = true;
}

}  // namespace engine
