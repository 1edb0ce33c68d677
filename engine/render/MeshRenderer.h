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
    MeshRenderer(const MeshRenderer& o) : Renderer(o) {}

    MeshPtr mesh() const;
    Bounds bounds() const override;
};

}  // namespace engine
