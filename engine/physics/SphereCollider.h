#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // local units; scaled by the largest axis of the object's scale

    ShapeKey shapeKey() const override;
    void BuildShape(ShapeBuild& out, const Vector3& scale) const override;
};

}  // namespace engine
