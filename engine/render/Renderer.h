#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

// Something drawn: the base of mesh, skinned-mesh and line renderers. While enabled on an active
// object it takes part in every camera's culling; when it starts or stops being seen by any
// camera, the object's live behaviours get OnBecameVisible / OnBecameInvisible (headless too).
class Renderer : public Behaviour {
public:
    // Materials shared with everything else that uses them.
    MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(MaterialPtr m);
    const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<MaterialPtr> m);
    // This renderer's own copy of its first material, made on first use (so changing it leaves
    // the other users of the shared one alone).
    MaterialPtr material();
    void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }
    std::vector<MaterialPtr> materials();  // own copies of all

    // Seen by at least one camera at the last culling (end of the previous frame's late update).
    bool isVisible() const { return visible_; }
    // World-space box around what it draws.
    virtual Bounds bounds() const = 0;

    void OnEnable() final;
    void OnDisable() final;

    // --- for RenderSystem ---
    void SetVisibleFromCulling(bool visible) { visible_ = visible; }

protected:
    Renderer() = default;
    Renderer(const Renderer& o) : Behaviour(o), materials_(o.materials_) {}

private:
    friend class RenderSystem;
    std::vector<MaterialPtr> materials_;
    std::vector<bool> ownCopy_;
    bool visible_ = false;
    int renderIndex_ = -1;  // place in the render system's list while registered
};

}  // namespace engine
