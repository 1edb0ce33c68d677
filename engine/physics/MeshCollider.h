#pragma once
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A triangle mesh in the object's local space. Non-convex meshes are static (they never join
// a Rigidbody's shape); with convex set, the hull of the vertices is used and may move with a body.
class MeshCollider : public Collider {
public:
    bool convex = false;

    // Refuses (error in the log, old data kept) an index count that is not a multiple of 3,
    // an index out of range, or a non-finite vertex.
    bool SetMesh(std::vector<Vector3> vertices, std::vector<int> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

    bool concave() const override { return !convex; }
    ShapeKey shapeKey() const override;
    void BuildShape(ShapeBuild& out, const Vector3& scale) const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
    int revision_ = 0;
};

}  // namespace engine
