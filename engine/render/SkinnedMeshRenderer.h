#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws a mesh bent by bones and morph targets. Blend-shape weights run 0..100 (100 = the full
// offset of that target) and are applied on the CPU when they change; bones are applied on the
// GPU every frame (BakeMesh does both on the CPU). Without bones or bone weights the mesh
// follows this object's transform.
class SkinnedMeshRenderer final : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer& o);

    MeshPtr sharedMesh() const { return mesh_; }
    void SetSharedMesh(MeshPtr mesh);
    // Lighter meshes with the same bones and blend shapes, each drawn by cameras farther away
    // than its distance (world units, for a 60 degree view; narrower views reach farther), in
    // ascending order of distance.
    struct Lod {
        MeshPtr mesh;
        float distance = 0.f;
    };
    std::vector<Lod> lods;

    // Bone i moves the vertices whose weights name index i; its bindpose is the mesh's.
    std::vector<Ref<Transform>> bones;
    Ref<Transform> rootBone;

    // Index outside the mesh's blend shapes: logged, nothing changes (reads 0).
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    // The morphed and posed vertices and normals in this renderer's space.
    void BakeMesh(Mesh& out) const;
    // World-space bone matrices (bone × bindpose), one per bone; an unset or destroyed bone
    // falls back to this renderer's transform.
    void GetSkinMatrices(std::vector<Matrix4x4>& out) const;
    bool isSkinned() const;

    // The mesh to draw: the shared one, or its morphed copy while any weight is not 0.
    const Mesh* drawMesh() const { return Morph(mesh_, full_); }
    // The same for a camera at this distance with this vertical field of view (degrees).
    const Mesh* drawMeshFor(float distance, float fieldOfView) const;
    Bounds bounds() const override;

protected:
    void RemapReferences(const CloneMap& map) override;

private:
    struct MorphCache {
        std::shared_ptr<Mesh> morphed;
        const Mesh* source = nullptr;
        std::uint64_t sourceVersion = 0;
        std::uint64_t weightsVersion = 0;
    };
    const Mesh* Morph(const MeshPtr& source, MorphCache& cache) const;

    MeshPtr mesh_;
    std::vector<float> weights_;
    std::uint64_t weightsVersion_ = 1;
    mutable MorphCache full_;
    mutable std::vector<Matrix4x4> worldScratch_;
    mutable std::vector<MorphCache> lodCaches_;
};

}  // namespace engine
