#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/customization/Dress.h"
#include "game/customization/DressLook.h"
#include "game/customization/Phenotype.h"
#include "game/customization/Skin.h"

namespace Mossgrove::Data {
class ContentNode;
}

namespace Mossgrove::Menu::Customization {

// The cosmetic catalogue (skins, magic signs, hats, in shop order), the player's choice in
// each, the body shape and the two first-run flags. Item 0 of each list is the free start item.
// Invariant: each current index lies within its list and names a bought item.
class CustomizationData {
public:
    using Phenotype = Mossgrove::Menu::Customization::Phenotype;

    bool firstLaunch = true;   // the first-run name and sex menu is still to come
    bool showTutorial = true;  // the tutorial is still to come
    std::vector<Skin> skins;
    std::vector<Dress> magic;
    std::vector<Dress> hats;
    std::int32_t skinCurrentIndex = 0;
    std::int32_t hatCurrentIndex = 0;
    std::int32_t magicCurrentIndex = 0;
    Phenotype phenotype;
    // What the hats' `obj` and the items' `material` name: the models and materials of the
    // catalogue (authored beside it, never saved).
    std::vector<DressLook::Model> models;
    std::vector<DressLook::Material> materials;

    const DressLook::Model* FindModel(const std::string& name) const;
    const DressLook::Material* FindMaterial(const std::string& name) const;

    CustomizationData() = default;
    CustomizationData(const CustomizationData&) = delete;  // a data asset is shared, never copied
    CustomizationData& operator=(const CustomizationData&) = delete;

    // The authored asset: {"skins": [{"price", "bought", "babyBought", "playerSkin", "skinSprite"}],
    // "magic" and "hats": [{"price", "bought", "dressName", "material", "obj"}], and optional
    // "firstLaunch", "showTutorial", the three current indices and "phenotype" (all fourteen
    // weights). Every list must hold at least one item. A skin's "coat" is {"pattern", "base",
    // "second", "belly", "bellyAmount", "patternScale", "seed"}; "models" [{"name", "parts":
    // [{"shape", "position", "scale", "rotation", "color"}]}] and "materials" [{"name",
    // "shader", "color", "band", "marks", "markColor"}] are what `obj` and `material` name, and
    // every such name must be among them.
    static std::shared_ptr<CustomizationData> FromContent(const Data::ContentNode& root);
};

}  // namespace Mossgrove::Menu::Customization
