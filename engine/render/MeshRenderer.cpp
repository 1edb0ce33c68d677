#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {

MeshPtr MeshRenderer::mesh() const {
    auto* f = GetComponent<MeshFilter>();
    return f ? f->sharedMesh : nullptr;
}

Bounds MeshRenderer::bounds() const {
    MeshPtr m = mesh();
    const Vector3 p = transform()->position();
    if (!m) return Bounds(p, Vector3(0.f));
    return m->bounds().Transformed(transform()->localToWorldMatrix());
}

}  // namespace engine
