/*
 * Carries achievement progress between the live achievement asset and the value tree of the save
 * file. For a write, Save must fill the record from the asset before ToValue turns it into a
 * value; for a read, FromValue builds a record and Load then copies it into the asset. Entries are
 * tied to achievements by position alone, so reordering the asset's list would hand old progress
 * to the wrong achievements.
 */
#include "game/data/save/AchievementSaveData.h"

#include <fmt/format.h>

#include "engine/serialization/nrbf/Builders.h"
#include "engine/serialization/nrbf/ClassBuilder.h"
#include "game/achievements/AchievementData.h"
#include "game/data/GameData.h"
#include "game/data/save/RecordReader.h"
#include "game/data/save/SaveSchema.h"

namespace Mossgrove::Data {

using namespace Save;

// Neither pointer is checked, so the registry and its achievementData must exist before Save, Load
// or LoadDefault is called.
Achievement::AchievementData& AchievementSaveData::Data() const {
    return *GameData::Instance()->achievementData;
}

void AchievementSaveData::Save() {
    const Achievement::AchievementData& data = Data();
    achievementTutorFinished = data.achievementTutorialFinished;
    // Without the clear, a second Save on the same record would append: three achievements would
    // give six entries.
    achieveSavings.clear();
    for (const auto& a : data.achievements)
        achieveSavings.push_back({a->acquired, a->achievementVal, a->completed});
}

void AchievementSaveData::Load() {
    Achievement::AchievementData& data = Data();
    data.achievementTutorialFinished = achievementTutorFinished;
    // With five achievements and three saved entries, only indices 0 to 2 are written.
    for (std::size_t i = 0; i < data.achievements.size() && i < achieveSavings.size(); ++i) {
        auto& a = *data.achievements[i];
        a.achievementVal = achieveSavings[i].value;
        a.acquired = achieveSavings[i].acquired;
        a.completed = achieveSavings[i].completed;
    }
}

// Resets the asset only; the record keeps its old entries until the next Save.
void AchievementSaveData::LoadDefault() {
    Achievement::AchievementData& data = Data();
    data.achievementTutorialFinished = false;
    for (auto& a : data.achievements) {
        a->achievementVal = 0;
        a->acquired = false;
        a->completed = false;
    }
}

engine::nrbf::Value AchievementSaveData::ToValue() const {
    const std::string library(ASSEMBLY_NAME);
    std::vector<engine::nrbf::Value> items;
    items.reserve(achieveSavings.size());
    for (const AchieveSave& s : achieveSavings)
        items.push_back(engine::nrbf::ClassBuilder(std::string(ACHIEVE_SAVE_CLASS), library)
                            .Bool("acquired", s.acquired)
                            .Int32("value", s.value)
                            .Bool("completed", s.completed)
                            .Build());
    return engine::nrbf::ClassBuilder(std::string(ACHIEVEMENT_SAVE_CLASS), library)
        .Bool("achievementTutorFinished", achievementTutorFinished)
        .Add("achieveSavings",
             engine::nrbf::MakeArray(
                 engine::nrbf::MemberType::Class(std::string(ACHIEVE_SAVE_CLASS), library), std::move(items)))
        .Build();
}

AchievementSaveData AchievementSaveData::FromValue(const engine::nrbf::Value& value) {
    RecordReader r(value, ACHIEVEMENT_SAVE_CLASS, std::string(ACHIEVEMENT_SAVE_CLASS));
    AchievementSaveData record;
    record.achievementTutorFinished = r.Bool("achievementTutorFinished");
    const auto& items = r.ObjectArray("achieveSavings");
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The index becomes part of the path, so the third entry's ends in .achieveSavings[2].
        RecordReader s(items[i], ACHIEVE_SAVE_CLASS, fmt::format("{}.achieveSavings[{}]", r.where(), i));
        record.achieveSavings.push_back({s.Bool("acquired"), s.Int32("value"), s.Bool("completed")});
    }
    return record;
}

}  // namespace Mossgrove::Data
