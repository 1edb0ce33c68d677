#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;  // total length, caps included; never shorter than 2 × radius
    int direction = 1;   // axis of the length: 0 = X, 1 = Y, 2 = Z

    ShapeKey shapeKey() const override;
    void BuildShape(ShapeBuild& out, const Vector3& scale) const override;
};

}  // namespace engine
