#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/render/AnimalLooks.h"
#include "engine/render/Texture2D.h"
#include "game/skills/SkillData.h"

namespace engine {
class SkinnedMeshRenderer;
}

namespace Mossgrove::Family {

// Puts a family member's skin on its body: the coat of the skin numbered avatarNum of its record,
// painted into the body renderer's own material.
class CustomizationMate : public engine::Behaviour {
public:
    std::shared_ptr<Skills::CharacterSkills> character;
    engine::Ref<engine::SkinnedMeshRenderer> charRenderer;  // the body; found among the children when empty

    CustomizationMate() = default;
    CustomizationMate(const CustomizationMate& o) : Behaviour(o), charRenderer(o.charRenderer) {}

    // Remembers the record and repaints the body with its skin.
    void Setup(std::shared_ptr<Skills::CharacterSkills> charact);

    // The one place a skin index becomes a coat: the catalogue skin's coat. An index outside the
    // catalogue (one that shrank between versions) wears skin 0.
    static engine::CoatDesc CoatOf(int skinIndex);
    static int CoatCount();
    // The coat texture of a skin, also what the family menus show as its picture.
    static engine::Texture2DPtr SkinTexture(int skinIndex, int size = 128);
    // The skin's picture for the menus: a square of the coat along the back, where its pattern shows.
    static engine::Texture2DPtr SkinPicture(int skinIndex, int size = 64);

    void Awake() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void FindRenderer();
};

}  // namespace Mossgrove::Family
