/*
 * Works out what a skinned, morphing mesh looks like at the moment of drawing. Weight changes
 * raise weightsVersion_, and Morph rebuilds a cached mesh when that number, the source mesh or the
 * source's version differs from what the cache recorded. Skinning is a separate step:
 * GetSkinMatrices yields one world-space matrix per bone, and BakeMesh applies them to the
 * vertices on the CPU. drawMeshFor picks a detail level by distance and morphs it through that
 * level's own cache.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

// The morph caches are left out, so a clone builds its own morphed mesh instead of writing into
// one it shares with the original. The copied bones still point at the original's hierarchy until
// RemapReferences runs.
SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& o)
    : Renderer(o), lods(o.lods), bones(o.bones), rootBone(o.rootBone), mesh_(o.mesh_), weights_(o.weights_) {}

void SkinnedMeshRenderer::RemapReferences(const CloneMap& map) {
    for (auto& b : bones) map.Remap(b);
    map.Remap(rootBone);
}

void SkinnedMeshRenderer::SetSharedMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    weights_.assign(mesh_ ? static_cast<std::size_t>(mesh_->blendShapeCount()) : 0u, 0.f);
    // The cache recognises its source by address and version. A new mesh could be allocated where
    // a freed one was, so the old record is dropped here.
    full_ = MorphCache();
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
    // The mesh may have gained blend shapes since it was set; the added weights start at 0.
    if (weights_.size() < static_cast<std::size_t>(count))
        weights_.resize(static_cast<std::size_t>(count), 0.f);
    float& w = weights_[static_cast<std::size_t>(index)];
    // An unchanged weight leaves the version alone, so writing the same value every frame costs no
    // rebuild.
    if (w == weight) return;
    w = weight;
    ++weightsVersion_;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= weights_.size()) return 0.f;
    return weights_[static_cast<std::size_t>(index)];
}

// Returns the source itself when no weight applies, otherwise the mesh held by the cache. The
// caller does not own the result, and a later rebuild rewrites the cached mesh in place.
const Mesh* SkinnedMeshRenderer::Morph(const MeshPtr& source, MorphCache& cache) const {
    if (!source) return nullptr;
    // A matching record with no morphed mesh means the weights were all 0 last time, so the source
    // is the answer.
    if (cache.source == source.get() && cache.sourceVersion == source->version() &&
        cache.weightsVersion == weightsVersion_)
        return cache.morphed ? cache.morphed.get() : source.get();
    cache.source = source.get();
    cache.sourceVersion = source->version();
    cache.weightsVersion = weightsVersion_;
    const Mesh& src = *source;
    bool any = false;
    // A detail level may have fewer blend shapes than there are weights; the surplus is ignored.
    // Shapes are matched by index, so the levels need the same shape order.
    const std::size_t shapes = std::min(weights_.size(), static_cast<std::size_t>(src.blendShapeCount()));
    for (std::size_t i = 0; i < shapes; ++i) any = any || weights_[i] != 0.f;
    if (!any) {
        cache.morphed.reset();
        return source.get();
    }
    std::vector<Vector3> pos = src.vertices();
    std::vector<Vector3> nrm = src.normals();
    for (std::size_t s = 0; s < shapes; ++s) {
        // Weights are percentages: 50 moves each vertex by half its delta.
        const float w = weights_[s] / 100.f;
        if (w == 0.f) continue;
        const BlendShape& shape = src.GetBlendShape(static_cast<int>(s));
        for (std::size_t v = 0; v < pos.size(); ++v) pos[v] += shape.deltaVertices[v] * w;
        if (!shape.deltaNormals.empty() && !nrm.empty())
            for (std::size_t v = 0; v < nrm.size(); ++v) nrm[v] += shape.deltaNormals[v] * w;
    }
    // Adding deltas changes the length of the normals, and lighting expects unit vectors.
    for (auto& n : nrm) n = Vec3::Normalized(n);
    // A copy without the morph targets: only what is drawn.
    if (!cache.morphed) cache.morphed = std::make_shared<Mesh>(src.name + " (morphed)");
    Mesh& m = *cache.morphed;
    if (m.vertexCount() != src.vertexCount()) {
        m.Clear();
        m.SetVertices(std::move(pos));
        m.SetUVs(src.uv());
        m.SetColors(src.colors());
        m.SetBoneWeights(src.boneWeights());
        m.SetBindposes(src.bindposes());
        m.SetSubMeshCount(src.subMeshCount());
        for (int s = 0; s < src.subMeshCount(); ++s) m.SetTriangles(src.GetTriangles(s), s);
    } else {
        m.SetVertices(std::move(pos));
    }
    if (!nrm.empty()) m.SetNormals(std::move(nrm));
    return cache.morphed.get();
}

// The last entry whose scaled distance has been passed wins, so lods should run from near to far.
// zoom is 1 at a field of view of 60 degrees and about 2.15 at 30, which moves a switch at
// distance 20 out to about 43. Nearer than the first switch the main mesh is drawn.
const Mesh* SkinnedMeshRenderer::drawMeshFor(float distance, float fieldOfView) const {
    if (lods.empty()) return drawMesh();
    // A narrow view magnifies: the switches move out with it.
    const float zoom = std::tan(30.f * Mathf::Deg2Rad) /
                       std::tan(Mathf::Clamp(fieldOfView, 1.f, 179.f) * 0.5f * Mathf::Deg2Rad);
    int pick = -1;
    for (std::size_t i = 0; i < lods.size(); ++i)
        if (lods[i].mesh && distance > lods[i].distance * zoom) pick = static_cast<int>(i);
    if (pick < 0) return drawMesh();
    // One cache per level, so cameras at different distances do not overwrite each other's morphs.
    lodCaches_.resize(lods.size());
    return Morph(lods[static_cast<std::size_t>(pick)].mesh, lodCaches_[static_cast<std::size_t>(pick)]);
}

bool SkinnedMeshRenderer::isSkinned() const {
    return mesh_ && !bones.empty() && !mesh_->boneWeights().empty() && !mesh_->bindposes().empty();
}

void SkinnedMeshRenderer::GetSkinMatrices(std::vector<Matrix4x4>& out) const {
    static const std::vector<Matrix4x4> none;
    const auto& bind = mesh_ ? mesh_->bindposes() : none;
    const std::size_t n = bones.size();
    // World matrices, each from its parent's when the parent is an earlier bone: one local
    // matrix per bone instead of a walk up the whole hierarchy.
    std::vector<Matrix4x4>& world = worldScratch_;
    world.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        Transform* b = bones[i].get();
        if (!b) continue;
        int parent = -1;
        // Just the bones before this one are searched, because their world matrices are already
        // done. A bone listed ahead of its parent takes the full walk instead.
        for (std::size_t j = 0; j < i; ++j)
            if (bones[j].get() == b->parent()) {
                parent = static_cast<int>(j);
                break;
            }
        if (parent < 0) {
            world[i] = b->localToWorldMatrix();
        } else {
            Matrix4x4 local = glm::mat4_cast(b->localRotation());
            const Vector3 s = b->localScale();
            // Scaling the rotation's columns equals multiplying by a scale matrix on the right, so
            // with the translation added this is translate * rotate * scale.
            local[0] *= s.x;
            local[1] *= s.y;
            local[2] *= s.z;
            local[3] = Vector4(b->localPosition(), 1.f);
            world[i] = world[static_cast<std::size_t>(parent)] * local;
        }
    }
    out.resize(n);
    const Matrix4x4 self = transform()->localToWorldMatrix();
    // A bone that is null or has no bind pose gets the object's own matrix, so its vertices move
    // rigidly with the object.
    for (std::size_t i = 0; i < n; ++i) out[i] = bones[i] && i < bind.size() ? world[i] * bind[i] : self;
}

// Writes the current pose, morphs included, into out. out must not be the mesh being drawn, since
// it is cleared before the source's data is read.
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
        // The skin matrices lead to world space; this brings the result back into the object's
        // space, so drawing it with the object's transform does not apply that transform twice.
        for (auto& m : skin) m = toLocal * m;
        const auto& bw = src->boneWeights();
        // An index outside the bone list uses the identity, which leaves that share of the vertex
        // at its rest position.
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
    // Animation can carry the root bone away from the object, so the box follows that bone through
    // its bind pose. Bind poses share the index order of bones, hence the search. If the root is
    // not among them, the object's own transform is used.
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
