#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/serialization/nrbf/Value.h"
#include "game/data/save/AchievementSaveData.h"
#include "game/data/save/CustomizationSaveData.h"
#include "game/data/save/HomeSaveData.h"
#include "game/data/save/LevelSaveData.h"
#include "game/data/save/MoneySaveData.h"
#include "game/data/save/SkillSaveData.h"
#include "game/data/save/UpgradeSaveData.h"

namespace Mossgrove::Data {

// What the save file holds: a list of the seven records, in this order.
struct SaveRecords {
    UpgradeSaveData upgrades;
    CustomizationSaveData customization;
    Levels::LevelSaveData levels;
    MoneySaveData money;
    Skills::SkillSaveData skills;
    HomeSaveData home;
    AchievementSaveData achievements;

    static constexpr std::size_t COUNT = 7;
    // The records in file order: Save, Load and LoadDefault run in this order.
    std::array<ISavable*, COUNT> InOrder();

    // The root object: a System.Collections.Generic.List`1 of Mossgrove.Data.ISavable, built as
    // the game builds it (the seven added one by one).
    engine::nrbf::Value ToValue() const;
    // The bytes of Writer::Write(ToValue()), written without building the graph.
    std::vector<std::uint8_t> ToBytes() const;

    // Throws SaveSchemaError when the root or a record is not what the game writes.
    static SaveRecords FromValue(const engine::nrbf::Value& root);
    // Also throws engine::nrbf::SerializationError for bytes that are not a valid stream.
    static SaveRecords FromBytes(std::span<const std::uint8_t> bytes);
};

}  // namespace Mossgrove::Data
