/*
 * Fills the skin menu for one family member and carries a changed skin over to the animal in the
 * world. OpenFor throws away the old rows and clones the template once per catalogue skin, giving
 * each row its index, the member's record and this menu. ChangedSkin goes the other way, from a
 * record to the CustomizationMate holding it, which then repaints itself.
 */
#include "game/family/FamilyChangeSkinMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/customization/CustomizationData.h"
#include "game/data/GameData.h"
#include "game/family/CustomizationMate.h"
#include "game/family/FamilySkin.h"

namespace Mossgrove::Family {

void FamilyChangeSkinMenu::RemapReferences(const engine::CloneMap& map) {
    map.Remap(familyScreen);
    map.Remap(familySkinElementTemplate);
    map.Remap(container);
}

void FamilyChangeSkinMenu::OpenFor(std::shared_ptr<Skills::CharacterSkills> character) {
    const engine::GameObject* screen = familyScreen.get();
    if (!screen || !screen->activeInHierarchy() || !character) return;
    for (auto& row : familyElements)
        if (engine::GameObject* go = row.get()) {
            go->SetActive(false);
            engine::Destroy(go);
        }
    familyElements.clear();
    Data::GameData* data = Data::GameData::Instance();
    auto catalogue = data ? data->customiztionData : nullptr;
    const engine::GameObject* original = familySkinElementTemplate.get();
    engine::Transform* parent = container.get();
    // The old rows are gone by now, so a missing catalogue, template or container leaves the menu
    // empty.
    if (!catalogue || !original || !parent) return;
    for (int i = 0; i < static_cast<int>(catalogue->skins.size()); ++i) {
        engine::GameObject* row = engine::Instantiate(original, parent);
        row->name = "Skin " + std::to_string(i);
        row->SetActive(true);
        familyElements.emplace_back(row);
        // The row gets the address of an element inside the skins vector, which holds only as long
        // as that vector is not resized.
        if (auto* skin = row->GetComponent<FamilySkin>())
            skin->Setup(i, character, this, &catalogue->skins[static_cast<std::size_t>(i)],
                        character->avatarNum);
    }
}

void FamilyChangeSkinMenu::ChangedSkin(const std::shared_ptr<Skills::CharacterSkills>& character) {
    // Members are matched by the identity of the shared record, not by name, and the search ends
    // at the first match.
    for (CustomizationMate* mate : engine::FindObjectsOfType<CustomizationMate>())
        if (mate->character == character) {
            mate->Setup(character);
            return;
        }
}

}  // namespace Mossgrove::Family
