/*
 * Maps points between world, viewport and pixel coordinates, and works out how far and how
 * strongly a layer is drawn. The conversions all rest on the projection and view matrices, which
 * are rebuilt from the fields and the transform at each call, so nothing here can go stale.
 * Enabling and disabling adds the camera to and removes it from the render system, whose list main
 * and allCameras read.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine {

Camera* Camera::main() {
    auto* e = Engine::CurrentOrNull();
    auto* rs = e ? e->FindSubsystem<RenderSystem>() : nullptr;
    if (!rs) return nullptr;
    for (Camera* c : rs->cameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    auto* e = Engine::CurrentOrNull();
    auto* rs = e ? e->FindSubsystem<RenderSystem>() : nullptr;
    return rs ? rs->cameras() : std::vector<Camera*>{};
}

int Camera::pixelWidth() const {
    int w = targetTexture ? targetTexture->width() : Screen::width;
    // At least one pixel, so aspect never divides by zero. Half of an 801-pixel target is 400.5,
    // which rounds to 401.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * rect.width)));
}
int Camera::pixelHeight() const {
    int h = targetTexture ? targetTexture->height() : Screen::height;
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * rect.height)));
}
float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Matrix4x4 Camera::projectionMatrix() const {
    // Keeps 0 < n < f whatever the fields hold; equal planes or a near plane of 0 would make the
    // perspective matrix divide by zero.
    const float n = std::max(nearClipPlane, 1e-4f);
    const float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    return glm::perspectiveLH_NO(glm::radians(Mathf::Clamp(fieldOfView, 1e-2f, 179.f)), aspect(), n, f);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    const Vector3 p = t->position();
    return glm::lookAtLH(p, p + t->forward(), t->up());
}

Vector3 Camera::WorldToViewportPoint(const Vector3& p) const {
    Vector4 clip = projectionMatrix() * worldToCameraMatrix() * Vector4(p, 1.f);
    float w = std::fabs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    Vector3 ndc = Vector3(clip) / w;
    // Depth is measured along the view direction instead of taken from ndc.z, which is not linear
    // in perspective. It is negative behind the camera, where x and y come out mirrored, so
    // callers should check z first.
    float z = glm::dot(p - transform()->position(), transform()->forward());
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& p) const {
    Vector3 v = WorldToViewportPoint(p);
    int tw = targetTexture ? targetTexture->width() : Screen::width;
    int th = targetTexture ? targetTexture->height() : Screen::height;
    // With rect.x and rect.width both 0.5 on an 800-pixel target, viewport x 0.5 lands on (0.5 +
    // 0.25) * 800 = 600.
    return {(rect.x + v.x * rect.width) * static_cast<float>(tw),
            (rect.y + v.y * rect.height) * static_cast<float>(th), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    // Point at view depth v.z on the ray through (v.x, v.y).
    Matrix4x4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
    Vector4 nearP = inv * Vector4(v.x * 2.f - 1.f, v.y * 2.f - 1.f, -1.f, 1.f);
    Vector4 farP = inv * Vector4(v.x * 2.f - 1.f, v.y * 2.f - 1.f, 1.f, 1.f);
    Vector3 a = Vector3(nearP) / nearP.w, b = Vector3(farP) / farP.w;
    const Vector3 fwd = transform()->forward(), pos = transform()->position();
    float da = glm::dot(a - pos, fwd), db = glm::dot(b - pos, fwd);
    // Depth grows evenly along the ray, so one interpolation serves both projections: with da = 1,
    // db = 101 and v.z = 26, t is 0.25.
    float t = std::fabs(db - da) < 1e-9f ? 0.f : (v.z - da) / (db - da);
    return a + (b - a) * t;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& p) const {
    int tw = targetTexture ? targetTexture->width() : Screen::width;
    int th = targetTexture ? targetTexture->height() : Screen::height;
    float vx = (p.x / static_cast<float>(tw) - rect.x) / std::max(rect.width, 1e-6f);
    float vy = (p.y / static_cast<float>(th) - rect.y) / std::max(rect.height, 1e-6f);
    return ViewportToWorldPoint({vx, vy, p.z});
}

float Camera::CullDistance(int layer) const {
    // An unknown layer, a zero or a negative entry all fall back to the far plane.
    float d = layer >= 0 && layer < 32 ? layerCullDistances[static_cast<std::size_t>(layer)] : 0.f;
    return d > 0.f ? std::min(d, farClipPlane) : farClipPlane;
}

float Camera::NearFade(int layer, const Bounds& worldBounds) const {
    if (layer < 0 || layer >= 32 || !((nearHideMask >> layer) & 1u)) return 1.f;
    const Vector3 eye = transform()->position();
    // The distance is 0 when the eye is inside the box. With a hide distance of 1.5 and a fade
    // distance of 2, d = 2.5 gives 0.5.
    const float d = glm::length(worldBounds.ClosestPoint(eye) - eye);
    if (!(d >= nearHideDistance)) return 0.f;  // a NaN distance hides too
    if (!(nearFadeDistance > 0.f)) return 1.f;
    return std::min(1.f, (d - nearHideDistance) / nearFadeDistance);
}

void Camera::Render() {
    Engine::Current().GetSubsystem<RenderSystem>().RenderNow(*this);
}

void Camera::OnEnable() {
    Engine::Current().GetSubsystem<RenderSystem>().Register(*this);
}
void Camera::OnDisable() {
    // Unlike OnEnable, this accepts that the engine or its render system may already be gone.
    if (auto* e = Engine::CurrentOrNull())
        if (auto* rs = e->FindSubsystem<RenderSystem>()) rs->Unregister(*this);
}

}  // namespace engine
