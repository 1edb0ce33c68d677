#pragma once
#include <array>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class Camera;

// A plane n·x + d = 0; points with n·x + d > 0 are on its positive (inner) side.
struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0.f;
    float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }
};

struct GeometryUtility {
    // Left, right, bottom, top, near, far; normals point into the frustum.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& viewProjection);
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    // True when the box is at least partly inside all planes (conservative: a box near a
    // frustum corner may pass although it is just outside).
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

}  // namespace engine
