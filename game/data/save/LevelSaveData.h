#pragma once
#include <cstdint>
#include <vector>

#include "engine/serialization/nrbf/Value.h"
#include "game/data/save/ISavable.h"

namespace Mossgrove::Data::Levels {

class LevelData;

// How often each quest level was handed out, in the order of LevelData.
class LevelSaveData : public ISavable {
public:
    std::vector<std::int32_t> startedLevels;

    void Save() override;
    // A shorter saved array (levels were added since) leaves the newer levels as they are.
    void Load() override;
    void LoadDefault() override;
    LevelData& Data() const;

    engine::nrbf::Value ToValue() const;
    static LevelSaveData FromValue(const engine::nrbf::Value& value);  // throws SaveSchemaError
    bool operator==(const LevelSaveData&) const = default;
};

}  // namespace Mossgrove::Data::Levels
