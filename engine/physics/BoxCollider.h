#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vector3 size{1.f};  // full edge lengths in local units

    ShapeKey shapeKey() const override;
    void BuildShape(ShapeBuild& out, const Vector3& scale) const override;
};

}  // namespace engine
