#pragma once
#include "engine/core/Ref.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the MeshFilter's mesh on the same object with its transform.
class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MaterialPtr m) { SetSharedMaterial(std::move(m)); }
    MeshRenderer(const MeshRenderer& o) : Renderer(o), lods(o.lods) {}

    // Coarser meshes drawn instead by cameras farther away than their distance (world units
    // from the bounds' centre, for a 60 degree view), in ascending order of distance.
    struct Lod {
        MeshPtr mesh;
        float distance = 0.f;
    };
    std::vector<Lod> lods;

    MeshPtr mesh() const;
    // The mesh a camera at this distance with this vertical field of view (degrees) draws.
    MeshPtr meshFor(float distance, float fieldOfView) const;
    Bounds bounds() const override;
};

}  // namespace engine
