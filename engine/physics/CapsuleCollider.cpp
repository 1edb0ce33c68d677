/*
 * Turns radius, height and direction into a Bullet capsule along X, Y or Z, sized by the absolute
 * scale.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/ShapeBuild.h"

namespace engine {

Collider::ShapeKey CapsuleCollider::shapeKey() const {
    return {radius, height, static_cast<float>(direction), 0, 0, 0, 0, 0};
}

void CapsuleCollider::BuildShape(ShapeBuild& out, const Vector3& scale) const {
    // A direction outside 0..2 falls back to Y.
    const int axis = direction < 0 || direction > 2 ? 1 : direction;
    Vector3 s = glm::abs(scale);
    float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    float r = std::max(1e-3f, std::fabs(radius) * across);
    // Bullet's height excludes the caps: radius 0.5 and height 2 leave 1 at unit scale; height 0.8
    // clamps to 0, a sphere.
    float cylinder = std::max(0.f, std::fabs(height) * s[axis] - 2.f * r);
    if (axis == 0)
        out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
    else if (axis == 1)
        out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
    else
        out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
}

}  // namespace engine
