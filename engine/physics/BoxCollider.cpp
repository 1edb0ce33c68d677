#include "engine/physics/BoxCollider.h"

#include "engine/physics/ShapeBuild.h"

namespace engine {

Collider::ShapeKey BoxCollider::shapeKey() const {
    return {size.x, size.y, size.z, 0, 0, 0, 0, 0};
}

void BoxCollider::BuildShape(ShapeBuild& out, const Vector3& scale) const {
    Vector3 half = glm::max(glm::abs(size * scale) * 0.5f, Vector3(1e-3f));
    out.shape = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet's default margin rounds box corners by 4 cm, too much for small props.
    out.shape->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.2f));
}

}  // namespace engine
