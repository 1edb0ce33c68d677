#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "game/skills/SkillData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Mossgrove::Family {

// The skin menu of one family member: a row per skin of the catalogue. A skin bought here is the
// whole family's.
class FamilyChangeSkinMenu : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> familyScreen;
    engine::Ref<engine::GameObject> familySkinElementTemplate;  // a hidden row with its FamilySkin
    engine::Ref<engine::Transform> container;
    std::vector<engine::Ref<engine::GameObject>> familyElements;

    FamilyChangeSkinMenu() = default;
    FamilyChangeSkinMenu(const FamilyChangeSkinMenu& o)
        : Behaviour(o),
          familyScreen(o.familyScreen),
          familySkinElementTemplate(o.familySkinElementTemplate),
          container(o.container) {}

    // Rebuilds the rows for this member; nothing while the family screen is hidden.
    void OpenFor(std::shared_ptr<Skills::CharacterSkills> character);
    // Puts the record's skin on the member in the world that carries it.
    static void ChangedSkin(const std::shared_ptr<Skills::CharacterSkills>& character);

    void Awake() override { familyElements.clear(); }

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Mossgrove::Family
