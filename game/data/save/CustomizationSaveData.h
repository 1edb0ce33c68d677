#pragma once
#include <cstdint>
#include <vector>

#include "engine/serialization/nrbf/Value.h"
#include "game/customization/Phenotype.h"
#include "game/data/save/ISavable.h"

namespace Mossgrove::Menu::Customization {
class CustomizationData;
}

namespace Mossgrove::Data {

// Owned cosmetics, the current choices, the body shape and the two first-run flags.
class CustomizationSaveData : public ISavable {
public:
    bool firstLaunch = false;
    bool showTutorial = false;
    std::vector<bool> boughtMagic;
    std::vector<bool> boughtSkins;
    std::vector<bool> boughtHats;
    std::vector<bool> babyBoughtSkins;
    Menu::Customization::Phenotype phenotype;
    std::int32_t magicCurrentIndex = 0;
    std::int32_t skinCurrentIndex = 0;
    std::int32_t hatCurrentIndex = 0;

    void Save() override;
    // Shorter saved arrays (the catalogue grew since) leave the newer items as they are; a
    // current index outside its catalogue or naming an item not bought falls back to item 0,
    // the free one, which is then owned.
    void Load() override;
    void LoadDefault() override;
    Menu::Customization::CustomizationData& Data() const;

    engine::nrbf::Value ToValue() const;
    static CustomizationSaveData FromValue(const engine::nrbf::Value& value);  // throws SaveSchemaError
    bool operator==(const CustomizationSaveData&) const = default;
};

}  // namespace Mossgrove::Data
