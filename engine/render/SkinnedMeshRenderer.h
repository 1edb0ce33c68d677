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
    const Mesh* drawMesh() const;
    Bounds bounds() const override;

protected:
    void RemapReferences(const CloneMap& map) override;

private:
    void UpdateMorph() const;

    MeshPtr mesh_;
    std::vector<float> weights_;
    mutable std::shared_ptr<Mesh> morphed_;
    mutable std::uint64_t morphedFromVersion_ = 0;
    mutable std::uint64_t morphedWeightsVersion_ = 0;
    std::uint64_t weightsVersion_ = 1;
};

}  // namespace engine
