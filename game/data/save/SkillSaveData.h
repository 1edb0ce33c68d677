#pragma once
#include <memory>
#include <vector>

#include "engine/serialization/nrbf/Value.h"
#include "game/data/save/ISavable.h"
#include "game/skills/SkillData.h"

namespace Mossgrove::Skills {

// The characters of the player's family: copies of the records, without their event handlers.
class SkillSaveData : public Data::ISavable {
public:
    std::vector<std::shared_ptr<SkillData::CharacterSkills>> characters;

    void Save() override;
    // Replaces the asset's list with a new one filled in one bulk addition (no Added event):
    // whoever followed the old list subscribes again.
    void Load() override;
    // A new list holding only the player: "Player", level 1, male, nothing spent.
    void LoadDefault() override;
    SkillData& Data() const;

    engine::nrbf::Value ToValue() const;
    static SkillSaveData FromValue(const engine::nrbf::Value& value);  // throws SaveSchemaError
};

}  // namespace Mossgrove::Skills
