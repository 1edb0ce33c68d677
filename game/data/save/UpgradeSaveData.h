#pragma once
#include <cstdint>
#include <vector>

#include "engine/serialization/nrbf/Value.h"
#include "game/data/save/ISavable.h"

namespace Mossgrove::Data {

class UpgradeData;

// The level owned of every upgrade, in shop order.
class UpgradeSaveData : public ISavable {
public:
    std::vector<std::int32_t> currentUpgradeLevel;

    void Save() override;
    // A shorter saved array (the shop grew since) leaves the newer upgrades as they are.
    void Load() override;
    void LoadDefault() override;
    UpgradeData& Data() const;

    engine::nrbf::Value ToValue() const;
    static UpgradeSaveData FromValue(const engine::nrbf::Value& value);  // throws SaveSchemaError
    bool operator==(const UpgradeSaveData&) const = default;
};

}  // namespace Mossgrove::Data
