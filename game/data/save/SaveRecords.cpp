/*
 * Converts the seven records together between memory, the object graph and the file's bytes. The
 * position in the list decides which record is which, so ToValue, FromValue, InOrder and the walk
 * in SaveStream must agree on one order. Bytes are tried with the direct stream first and go
 * through the object graph otherwise.
 */
#include "game/data/save/SaveRecords.h"

#include <fmt/format.h>

#include "engine/serialization/nrbf/Builders.h"
#include "engine/serialization/nrbf/Reader.h"
#include "engine/serialization/nrbf/Writer.h"
#include "game/data/save/RecordReader.h"
#include "game/data/save/SaveSchema.h"
#include "game/data/save/SaveStream.h"

namespace Mossgrove::Data {

using namespace Save;

// The pointers lead to this object's own members, so they must not be used after it is gone.
std::array<ISavable*, SaveRecords::COUNT> SaveRecords::InOrder() {
    return {&upgrades, &customization, &levels, &money, &skills, &home, &achievements};
}

engine::nrbf::Value SaveRecords::ToValue() const {
    return engine::nrbf::MakeList(
        engine::nrbf::MemberType::Class(std::string(ISAVABLE_CLASS), std::string(ASSEMBLY_NAME)),
        {upgrades.ToValue(), customization.ToValue(), levels.ToValue(), money.ToValue(), skills.ToValue(),
         home.ToValue(), achievements.ToValue()});
}

std::vector<std::uint8_t> SaveRecords::ToBytes() const {
    return SaveStream::Write(*this);
}

SaveRecords SaveRecords::FromValue(const engine::nrbf::Value& root) {
    const std::vector<engine::nrbf::Value> items = ListItems(root, ISAVABLE_CLASS, "the save file's root");
    // Checked before the fixed indexes 0 to 6 are used below.
    if (items.size() != COUNT)
        throw SaveSchemaError(
            fmt::format("the save file holds {} records, expected {}", items.size(), COUNT));
    SaveRecords records;
    records.upgrades = UpgradeSaveData::FromValue(items[0]);
    records.customization = CustomizationSaveData::FromValue(items[1]);
    records.levels = Levels::LevelSaveData::FromValue(items[2]);
    records.money = MoneySaveData::FromValue(items[3]);
    records.skills = Skills::SkillSaveData::FromValue(items[4]);
    records.home = HomeSaveData::FromValue(items[5]);
    records.achievements = AchievementSaveData::FromValue(items[6]);
    return records;
}

SaveRecords SaveRecords::FromBytes(std::span<const std::uint8_t> bytes) {
    // Saves this game or BinaryFormatter wrote read straight into the records; any other
    // stream goes through the object graph, which reads what it can and names what it cannot.
    SaveRecords records;
    // TryRead accepts only a stream that matches what Write would give, and it leaves records
    // untouched when it fails. The errors that callers see for a bad stream therefore come from
    // the graph path.
    if (bytes.size() <= engine::nrbf::Reader::kMaxStreamBytes && SaveStream::TryRead(bytes, records))
        return records;
    return FromValue(engine::nrbf::Reader::Read(bytes));
}

}  // namespace Mossgrove::Data
