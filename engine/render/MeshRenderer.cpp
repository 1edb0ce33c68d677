/*
 * Picks the mesh to draw and places its bounds in the world, reading the MeshFilter again on each
 * call so that a swapped mesh takes effect at once.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

MeshPtr MeshRenderer::mesh() const {
    auto* f = GetComponent<MeshFilter>();
    return f ? f->sharedMesh : nullptr;
}

MeshPtr MeshRenderer::meshFor(float distance, float fieldOfView) const {
    MeshPtr pick = mesh();
    if (lods.empty()) return pick;
    // A narrow view magnifies: the switches move out with it.
    const float zoom = std::tan(30.f * Mathf::Deg2Rad) /
                       std::tan(Mathf::Clamp(fieldOfView, 1.f, 179.f) * 0.5f * Mathf::Deg2Rad);
    // The last entry passed wins, hence the ascending order. At 30 degrees zoom is about 2.15, so
    // a switch at 10 units waits until 21.5.
    for (const Lod& l : lods)
        if (l.mesh && distance > l.distance * zoom) pick = l.mesh;
    return pick;
}

Bounds MeshRenderer::bounds() const {
    MeshPtr m = mesh();
    const Vector3 p = transform()->position();
    if (!m) return Bounds(p, Vector3(0.f));
    return m->bounds().Transformed(transform()->localToWorldMatrix());
}

}  // namespace engine
