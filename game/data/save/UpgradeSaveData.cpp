/*
 * Carries the owned upgrade levels between the live shop data and a single serialized int array.
 * An upgrade is identified by its position alone, so reordering the shop would give saved levels
 * to other upgrades. LoadDefault resets the live data and does not touch the array.
 */
#include "game/data/save/UpgradeSaveData.h"

#include "engine/serialization/nrbf/Builders.h"
#include "engine/serialization/nrbf/ClassBuilder.h"
#include "game/data/GameData.h"
#include "game/data/save/RecordReader.h"
#include "game/data/save/SaveSchema.h"
#include "game/upgrades/UpgradeData.h"

namespace Mossgrove::Data {

using namespace Save;

UpgradeData& UpgradeSaveData::Data() const {
    return *GameData::Instance()->upgradeData;
}

void UpgradeSaveData::Save() {
    currentUpgradeLevel.clear();
    for (const UpgradeInfo& u : Data()) currentUpgradeLevel.push_back(u.currentUpgradeLevel);
}

void UpgradeSaveData::Load() {
    UpgradeData& data = Data();
    // Stops at the shorter of the two lists: with 3 saved levels and 5 upgrades, indexes 0 to 2
    // are set; with 5 saved and 3 upgrades, the last two levels are ignored.
    for (std::size_t i = 0; i < data.elements.size() && i < currentUpgradeLevel.size(); ++i)
        data.elements[i].currentUpgradeLevel = currentUpgradeLevel[i];
}

void UpgradeSaveData::LoadDefault() {
    for (UpgradeInfo& u : Data()) u.currentUpgradeLevel = 0;
}

engine::nrbf::Value UpgradeSaveData::ToValue() const {
    return engine::nrbf::ClassBuilder(std::string(UPGRADE_SAVE_CLASS), std::string(ASSEMBLY_NAME))
        .Add("currentUpgradeLevel", engine::nrbf::MakeInt32Array(currentUpgradeLevel))
        .Build();
}

UpgradeSaveData UpgradeSaveData::FromValue(const engine::nrbf::Value& value) {
    RecordReader r(value, UPGRADE_SAVE_CLASS, std::string(UPGRADE_SAVE_CLASS));
    UpgradeSaveData record;
    record.currentUpgradeLevel = r.Int32Array("currentUpgradeLevel");
    return record;
}

}  // namespace Mossgrove::Data
