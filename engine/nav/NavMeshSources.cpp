// Static scene geometry as navigation build sources.
#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {

namespace {

// The object's pose with the collider's centre, scaled like the collider.
Matrix4x4 ColliderMatrix(const Collider& c) {
    return c.transform()->localToWorldMatrix() * glm::translate(Matrix4x4(1.f), c.center);
}

}  // namespace

// Turns each active, solid, unmoving collider on the chosen layers into one build source, marked
// with the given area. Spheres and capsules become boxes around them, so the blocked space is
// slightly larger than the collider.
std::vector<NavMeshBuildSource> NavMesh::CollectSources(int layerMask, int area) {
    std::vector<NavMeshBuildSource> out;
    for (Collider* c : FindObjectsOfType<Collider>()) {
        if (!c->isActiveAndEnabled() || c->isTrigger || !LayerMask(layerMask).Contains(c->layer())) continue;
        // Bodies that can move would leave their shape baked into the mesh at the place they stood
        // during collection.
        if (c->attachedRigidbody() || c->GetComponent<NavMeshAgent>()) continue;
        NavMeshBuildSource s;
        s.area = area;
        s.transform = ColliderMatrix(*c);
        if (auto* t = dynamic_cast<TerrainCollider*>(c)) {
            // One column of samples spans no ground, so there is no surface to build from.
            if (t->width() < 2) continue;
            s.shape = NavMeshBuildSourceShape::Terrain;
            // Terrains do not turn: position and scale only.
            Vector3 scale = t->transform()->lossyScale();
            // The centre is scaled per axis but not rotated, replacing the general matrix set
            // above.
            Vector3 origin = t->transform()->position() + t->center * scale;
            s.transform = glm::translate(Matrix4x4(1.f), origin) * glm::scale(Matrix4x4(1.f), scale);
            s.width = t->width();
            s.depth = t->depth();
            s.spacing = t->spacing();
            s.heights = t->heights();
        } else if (auto* m = dynamic_cast<MeshCollider*>(c)) {
            if (m->indices().empty()) continue;
            s.shape = NavMeshBuildSourceShape::Mesh;
            s.vertices = m->vertices();
            s.indices = m->indices();
        } else if (auto* b = dynamic_cast<BoxCollider*>(c)) {
            s.shape = NavMeshBuildSourceShape::Box;
            s.size = b->size;
        } else if (auto* sp = dynamic_cast<SphereCollider*>(c)) {
            s.shape = NavMeshBuildSourceShape::Box;
            s.size = Vector3(2.f * sp->radius);
        } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
            s.shape = NavMeshBuildSourceShape::Box;
            s.size = Vector3(2.f * cap->radius);
            // Directions 0, 1 and 2 index x, y and z; anything else falls back to y.
            int axis = cap->direction < 0 || cap->direction > 2 ? 1 : cap->direction;
            // The long side never drops below the diameter: radius 0.5 with height 2 along y gives
            // 1 x 2 x 1, while height 0.6 gives a cube of 1.
            s.size[axis] = std::max(cap->height, 2.f * cap->radius);
        } else {
            // Other collider kinds add no source.
            continue;
        }
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace engine
