#pragma once
#include <cstdint>

#include "engine/serialization/nrbf/Value.h"
#include "game/data/save/ISavable.h"

namespace Mossgrove::Data {

class MoneyData;

// Coins and carried food.
class MoneySaveData : public ISavable {
public:
    std::int32_t gold = 0;
    std::int32_t food = 0;

    void Save() override;
    // Through the setters: MoneyChanged, then FoodChanged.
    void Load() override;
    void LoadDefault() override;
    MoneyData& Data() const;

    engine::nrbf::Value ToValue() const;
    static MoneySaveData FromValue(const engine::nrbf::Value& value);  // throws SaveSchemaError
    bool operator==(const MoneySaveData&) const = default;
};

}  // namespace Mossgrove::Data
