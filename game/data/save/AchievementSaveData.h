#pragma once
#include <cstdint>
#include <vector>

#include "engine/serialization/nrbf/Value.h"
#include "game/data/save/ISavable.h"

namespace Mossgrove::Data::Achievement {
class AchievementData;
}

namespace Mossgrove::Data {

// The achievement tutorial flag and, per achievement, its value and whether it was reached
// and collected.
class AchievementSaveData : public ISavable {
public:
    struct AchieveSave {
        bool acquired = false;
        std::int32_t value = 0;  // the achievement's achievementVal
        bool completed = false;
        bool operator==(const AchieveSave&) const = default;
    };

    bool achievementTutorFinished = false;
    std::vector<AchieveSave> achieveSavings;

    void Save() override;
    // Only the indices both the file and the asset have are read; the rest stay as they are.
    void Load() override;
    void LoadDefault() override;
    Achievement::AchievementData& Data() const;

    engine::nrbf::Value ToValue() const;
    static AchievementSaveData FromValue(const engine::nrbf::Value& value);  // throws SaveSchemaError
    bool operator==(const AchievementSaveData&) const = default;
};

}  // namespace Mossgrove::Data
