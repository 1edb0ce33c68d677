/*
 * Extracts the six frustum planes from a view-projection matrix and tests boxes against them. Both
 * steps assume clip depth from -w to w, as Camera's projection gives.
 */
#include "engine/render/GeometryUtility.h"

#include "engine/render/Camera.h"

namespace engine {

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    // Gribb-Hartmann: rows of the clip matrix combined (GLM is column-major: m[col][row]).
    auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> out;
    for (int i = 0; i < 6; ++i) {
        Vector3 n(raw[i]);
        float len = glm::length(n);
        // A degenerate row keeps its tiny normal instead of being divided by zero.
        if (len < 1e-12f) len = 1.f;
        out[i].normal = n / len;
        out[i].distance = raw[i].w / len;
    }
    return out;
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b) {
    for (const Plane& p : planes) {
        // The box's reach along the normal: extents (1, 2, 3) against (0, 1, 0) give 2, so a
        // centre at -1.5 still passes.
        float r = glm::dot(b.extents, glm::abs(p.normal));
        if (p.GetDistanceToPoint(b.center) < -r) return false;
    }
    return true;
}

}  // namespace engine
