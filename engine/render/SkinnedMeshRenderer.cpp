#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& o)
    : Renderer(o), bones(o.bones), rootBone(o.rootBone), mesh_(o.mesh_), weights_(o.weights_) {}

void SkinnedMeshRenderer::RemapReferences(const CloneMap& map) {
    for (auto& b : bones) map.Remap(b);
    map.Remap(rootBone);
}

void SkinnedMeshRenderer::SetSharedMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    weights_.assign(mesh_ ? static_cast<std::size_t>(mesh_->blendShapeCount()) : 0u, 0.f);
    morphed_.reset();
    ++weightsVersion_;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    const int count = mesh_ ? mesh_->blendShapeCount() : 0;
    if (index < 0 || index >= count) {
        Debug::LogError(
            fmt::format("SkinnedMeshRenderer on '{}': blend shape {} does not exist (mesh has {})",
                        gameObject() ? gameObject()->name : std::string("?"), index, count));
        return;
    }
    if (weights_.size() < static_cast<std::size_t>(count))
        weights_.resize(static_cast<std::size_t>(count), 0.f);
    float& w = weights_[static_cast<std::size_t>(index)];
    if (w == weight) return;
    w = weight;
    ++weightsVersion_;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= weights_.size()) return 0.f;
    return weights_[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::UpdateMorph() const {
    if (!mesh_) {
        morphed_.reset();
        return;
    }
    if (morphed_ && morphedFromVersion_ == mesh_->version() && morphedWeightsVersion_ == weightsVersion_)
        return;
    bool any = false;
    const std::size_t shapes = std::min(weights_.size(), static_cast<std::size_t>(mesh_->blendShapeCount()));
    for (std::size_t i = 0; i < shapes; ++i) any = any || weights_[i] != 0.f;
    morphedFromVersion_ = mesh_->version();
    morphedWeightsVersion_ = weightsVersion_;
    if (!any) {
        morphed_.reset();
        return;
    }
    std::vector<Vector3> pos = mesh_->vertices();
    std::vector<Vector3> nrm = mesh_->normals();
    for (std::size_t s = 0; s < shapes; ++s) {
        const float w = weights_[s] / 100.f;
        if (w == 0.f) continue;
        const BlendShape& shape = mesh_->GetBlendShape(static_cast<int>(s));
        for (std::size_t v = 0; v < pos.size(); ++v) pos[v] += shape.deltaVertices[v] * w;
        if (!shape.deltaNormals.empty() && !nrm.empty())
            for (std::size_t v = 0; v < nrm.size(); ++v) nrm[v] += shape.deltaNormals[v] * w;
    }
    for (auto& n : nrm) n = Vec3::Normalized(n);
    // A copy without the morph targets: only what is drawn.
    if (!morphed_) morphed_ = std::make_shared<Mesh>(mesh_->name + " (morphed)");
    Mesh& m = *morphed_;
    if (m.vertexCount() != mesh_->vertexCount()) {
        m.Clear();
        m.SetVertices(std::move(pos));
        m.SetUVs(mesh_->uv());
        m.SetColors(mesh_->colors());
        m.SetBoneWeights(mesh_->boneWeights());
        m.SetBindposes(mesh_->bindposes());
        m.SetSubMeshCount(mesh_->subMeshCount());
        for (int s = 0; s < mesh_->subMeshCount(); ++s) m.SetTriangles(mesh_->GetTriangles(s), s);
    } else {
        m.SetVertices(std::move(pos));
    }
    if (!nrm.empty()) m.SetNormals(std::move(nrm));
}

const Mesh* SkinnedMeshRenderer::drawMesh() const {
    UpdateMorph();
    return morphed_ ? morphed_.get() : mesh_.get();
}

bool SkinnedMeshRenderer::isSkinned() const {
    return mesh_ && !bones.empty() && !mesh_->boneWeights().empty() && !mesh_->bindposes().empty();
}

void SkinnedMeshRenderer::GetSkinMatrices(std::vector<Matrix4x4>& out) const {
    out.resize(bones.size());
    const Matrix4x4 self = transform()->localToWorldMatrix();
    static const std::vector<Matrix4x4> none;
    const auto& bind = mesh_ ? mesh_->bindposes() : none;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        Transform* b = bones[i].get();
        out[i] = b && i < bind.size() ? b->localToWorldMatrix() * bind[i] : self;
    }
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    const Mesh* src = drawMesh();
    out.Clear();
    if (!src) return;
    std::vector<Vector3> pos = src->vertices();
    std::vector<Vector3> nrm = src->normals();
    if (isSkinned()) {
        std::vector<Matrix4x4> skin;
        GetSkinMatrices(skin);
        const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
        for (auto& m : skin) m = toLocal * m;
        const auto& bw = src->boneWeights();
        auto boneMatrix = [&](int idx) -> const Matrix4x4& {
            static const Matrix4x4 identity(1.f);
            return idx >= 0 && static_cast<std::size_t>(idx) < skin.size()
                       ? skin[static_cast<std::size_t>(idx)]
                       : identity;
        };
        for (std::size_t v = 0; v < pos.size() && v < bw.size(); ++v) {
            const BoneWeight& w = bw[v];
            Matrix4x4 m = boneMatrix(w.boneIndex0) * w.weight0 + boneMatrix(w.boneIndex1) * w.weight1 +
                          boneMatrix(w.boneIndex2) * w.weight2 + boneMatrix(w.boneIndex3) * w.weight3;
            pos[v] = Vector3(m * Vector4(pos[v], 1.f));
            if (v < nrm.size()) nrm[v] = Vec3::Normalized(glm::mat3(m) * nrm[v]);
        }
    }
    out.SetVertices(std::move(pos));
    out.SetNormals(std::move(nrm));
    out.SetUVs(src->uv());
    out.SetColors(src->colors());
    out.SetSubMeshCount(src->subMeshCount());
    for (int s = 0; s < src->subMeshCount(); ++s) out.SetTriangles(src->GetTriangles(s), s);
}

Bounds SkinnedMeshRenderer::bounds() const {
    const Mesh* m = drawMesh();
    if (!m) return Bounds(transform()->position(), Vector3(0.f));
    Bounds local = m->bounds();
    // Limbs swing past the rest pose: a margin instead of skinning every vertex for the box.
    local.extents *= 1.15f;
    Matrix4x4 toWorld = transform()->localToWorldMatrix();
    if (isSkinned() && rootBone) {
        for (std::size_t i = 0; i < bones.size(); ++i)
            if (bones[i] == rootBone && i < m->bindposes().size()) {
                toWorld = rootBone->localToWorldMatrix() * m->bindposes()[i];
                break;
            }
    }
    return local.Transformed(toWorld);
}

}  // namespace engine
