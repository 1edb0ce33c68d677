#include "engine/render/ThirdPersonCamera.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

void ThirdPersonCamera::Orbit(float dx, float dy) {
    yaw = Mathf::Repeat(yaw + dx * orbitSpeed, 360.f);
    pitch = Mathf::Clamp(pitch + dy * orbitSpeed, minPitch, maxPitch);
    sinceOrbit_ = 0.f;
}

void ThirdPersonCamera::Zoom(float delta) {
    distance = Mathf::Clamp(distance - delta * zoomSpeed, minDistance, std::max(minDistance, maxDistance));
}

Vector3 ThirdPersonCamera::Wanted() const {
    const Vector3 focus = target->position() + Vector3(0.f, height, 0.f);
    const Quaternion q = Quat::Euler(pitch, yaw, 0.f);
    return focus - q * Vec3::forward * distance;
}

void ThirdPersonCamera::Snap() {
    if (!target) return;
    transform()->SetPosition(Wanted());
    transform()->LookAt(target->position() + Vector3(0.f, height, 0.f));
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
        if (orbitMouseButton < 0 || Input::GetMouseButton(orbitMouseButton)) {
            // Mouse up (+y) lowers the camera to look up at the target.
            const float dx = Input::GetAxisRaw("Mouse X"), dy = Input::GetAxisRaw("Mouse Y");
            if (dx != 0.f || dy != 0.f) Orbit(dx * inputOrbitSpeed, -dy * inputOrbitSpeed);
        }
        if (const float wheel = Input::mouseScrollDelta().y; wheel != 0.f) Zoom(wheel);
    }
    if (followTargetHeading && sinceOrbit_ > headingReturnDelay && Time::timeScale > 0.f) {
        const Vector3 f = target->forward();
        if (std::fabs(f.x) + std::fabs(f.z) > 1e-3f) {
            const float want = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
            yaw += Mathf::DeltaAngle(yaw, want) * Mathf::Clamp01(dt * 1.5f);
        }
    }
    const Vector3 wanted = Wanted();
    if (!placed_ || followSharpness <= 0.f) {
        transform()->SetPosition(wanted);
        placed_ = true;
    } else {
        const float k = 1.f - std::exp(-followSharpness * dt);
        transform()->SetPosition(Vec3::Lerp(transform()->position(), wanted, k));
    }
    transform()->LookAt(target->position() + Vector3(0.f, height, 0.f));
}

}  // namespace engine
