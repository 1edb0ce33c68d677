/*
 * Keeps a renderer's material slots and its registration with the render system. ownCopy_ runs
 * parallel to materials_ and marks the slots that hold a private copy, so repeated material()
 * calls return the same object until a setter clears the mark.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::SetSharedMaterial(MaterialPtr m) {
    if (materials_.empty()) materials_.resize(1);
    materials_[0] = std::move(m);
    if (!ownCopy_.empty()) ownCopy_[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> m) {
    materials_ = std::move(m);
    ownCopy_.clear();
}

MaterialPtr Renderer::material() {
    if (materials_.empty()) materials_.push_back(nullptr);
    // The flags can be shorter than the slots: SetSharedMaterials empties them and the copy
    // constructor leaves them out. Added entries start as shared, so a cloned renderer makes its
    // own copies.
    ownCopy_.resize(materials_.size(), false);
    if (!ownCopy_[0]) {
        materials_[0] =
            materials_[0] ? std::make_shared<Material>(*materials_[0]) : std::make_shared<Material>();
        materials_[0]->name += " (Instance)";
        ownCopy_[0] = true;
    }
    return materials_[0];
}

std::vector<MaterialPtr> Renderer::materials() {
    ownCopy_.resize(materials_.size(), false);
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        if (ownCopy_[i]) continue;
        materials_[i] =
            materials_[i] ? std::make_shared<Material>(*materials_[i]) : std::make_shared<Material>();
        materials_[i]->name += " (Instance)";
        ownCopy_[i] = true;
    }
    return materials_;
}

void Renderer::OnEnable() {
    Engine::Current().GetSubsystem<RenderSystem>().Register(*this);
}

void Renderer::OnDisable() {
    // With the engine or the render system absent there is no list to leave.
    if (auto* e = Engine::CurrentOrNull())
        if (auto* rs = e->FindSubsystem<RenderSystem>()) rs->Unregister(*this);
}

}  // namespace engine
