/*
 * Stores a checked triangle mesh and turns it into a Bullet shape: a convex hull of the vertices,
 * or a triangle mesh with its own scaled data. SetMesh bumps a revision that goes into shapeKey,
 * which is how the world learns that the geometry changed.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ShapeBuild.h"

namespace engine {

// All checks run before either member is touched, so a refused mesh leaves vertices, indices and
// revision as they were.
bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> indices) {
    const std::string who = "MeshCollider on " + (gameObject() ? gameObject()->name : std::string("?"));
    if (indices.size() % 3 != 0) {
        Debug::LogError(who + ": index count " + std::to_string(indices.size()) + " is not a multiple of 3");
        return false;
    }
    for (int i : indices) {
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) {
            Debug::LogError(who + ": index " + std::to_string(i) + " is outside the " +
                            std::to_string(vertices.size()) + " vertices");
            return false;
        }
    }
    for (const Vector3& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            Debug::LogError(who + ": a vertex is not finite");
            return false;
        }
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    // Comparing whole arrays at every sync would be costly; this counter stands for them in the
    // key.
    ++revision_;
    return true;
}

Collider::ShapeKey MeshCollider::shapeKey() const {
    return {static_cast<float>(revision_), convex ? 1.f : 0.f, 0, 0, 0, 0, 0, 0};
}

void MeshCollider::BuildShape(ShapeBuild& out, const Vector3& scale) const {
    if (convex || indices_.empty()) {
        auto hull = std::make_unique<btConvexHullShape>();
        // The false puts off the bounding box update, which recalcLocalAabb then does once for all
        // points.
        for (const Vector3& v : vertices_) hull->addPoint(ToBt(v * scale), false);
        // A collider without vertices still yields a valid shape, a single point at the origin.
        if (vertices_.empty()) hull->addPoint(btVector3(0, 0, 0), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        out.shape = std::move(hull);
        return;
    }
    // Scaled copies: Bullet points into these arrays for the shape's whole life.
    out.floats.reserve(vertices_.size() * 3);
    for (const Vector3& v : vertices_) {
        Vector3 s = v * scale;
        out.floats.insert(out.floats.end(), {s.x, s.y, s.z});
    }
    // Copied so that a later SetMesh cannot change the arrays under a shape still in use.
    out.ints = indices_;
    // Counts are in triangles and vertices, strides in bytes: 6 indices make 2 triangles, 12 bytes
    // apart with 4-byte ints.
    auto mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(out.ints.size() / 3), out.ints.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(vertices_.size()), out.floats.data(), 3 * static_cast<int>(sizeof(float)));
    out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    // The shape keeps only a raw pointer to the mesh, so out must own it for as long as the shape
    // lives.
    out.mesh = std::move(mesh);
}

}  // namespace engine
