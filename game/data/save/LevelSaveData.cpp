/*
 * Moves the started counts of the levels between the live level data and the save file. Save
 * copies them into startedLevels and ToValue wraps that array as a class object; on the way back
 * FromValue checks the object and rebuilds the array, and Load writes it into the live levels.
 */
#include "game/data/save/LevelSaveData.h"

#include "engine/serialization/nrbf/Builders.h"
#include "engine/serialization/nrbf/ClassBuilder.h"
#include "game/data/GameData.h"
#include "game/data/save/RecordReader.h"
#include "game/data/save/SaveSchema.h"
#include "game/levels/LevelData.h"

namespace Mossgrove::Data::Levels {

using namespace Save;

LevelData& LevelSaveData::Data() const {
    return *GameData::Instance()->levelData;
}

void LevelSaveData::Save() {
    startedLevels.clear();
    for (const auto& level : Data().levels) startedLevels.push_back(level->startedTimes);
}

void LevelSaveData::Load() {
    LevelData& data = Data();
    // Counts match levels by position: with 5 saved and 3 live, the last 2 saved counts are
    // ignored.
    for (std::size_t i = 0; i < data.levels.size() && i < startedLevels.size(); ++i)
        data.levels[i]->startedTimes = startedLevels[i];
}

void LevelSaveData::LoadDefault() {
    for (auto& level : Data().levels) level->startedTimes = 0;
}

engine::nrbf::Value LevelSaveData::ToValue() const {
    return engine::nrbf::ClassBuilder(std::string(LEVEL_SAVE_CLASS), std::string(ASSEMBLY_NAME))
        .Add("startedLevels", engine::nrbf::MakeInt32Array(startedLevels))
        .Build();
}

LevelSaveData LevelSaveData::FromValue(const engine::nrbf::Value& value) {
    RecordReader r(value, LEVEL_SAVE_CLASS, std::string(LEVEL_SAVE_CLASS));
    LevelSaveData record;
    record.startedLevels = r.Int32Array("startedLevels");
    return record;
}

}  // namespace Mossgrove::Data::Levels
