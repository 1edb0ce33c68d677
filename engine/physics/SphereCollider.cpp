/*
 * Makes a Bullet sphere sized by the largest scale axis.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/ShapeBuild.h"

namespace engine {

Collider::ShapeKey SphereCollider::shapeKey() const {
    return {radius, 0, 0, 0, 0, 0, 0, 0};
}

void SphereCollider::BuildShape(ShapeBuild& out, const Vector3& scale) const {
    Vector3 s = glm::abs(scale);
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; zero gives 0.001.
    float r = std::max(1e-3f, std::fabs(radius) * std::max(s.x, std::max(s.y, s.z)));
    out.shape = std::make_unique<btSphereShape>(r);
}

}  // namespace engine
