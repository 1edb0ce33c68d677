/*
 * Carries the money and food balances between the live data and one record of the save. Save then
 * ToValue goes out, FromValue then Load comes in, and FromValue touches no live data.
 */
#include "game/data/save/MoneySaveData.h"

#include "engine/serialization/nrbf/ClassBuilder.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/data/save/RecordReader.h"
#include "game/data/save/SaveSchema.h"

namespace Mossgrove::Data {

using namespace Save;

MoneyData& MoneySaveData::Data() const {
    return *GameData::Instance()->moneyData;
}

void MoneySaveData::Save() {
    gold = Data().money;
    food = Data().food;
}

void MoneySaveData::Load() {
    Data().SetMoney(gold);
    Data().SetFood(food);
}

void MoneySaveData::LoadDefault() {
    Data().SetMoney(0);
    Data().SetFood(0);
}

engine::nrbf::Value MoneySaveData::ToValue() const {
    // SaveStream writes the two numbers itself, gold before food, under the layout built here, so
    // both must keep the same order.
    return engine::nrbf::ClassBuilder(std::string(MONEY_SAVE_CLASS), std::string(ASSEMBLY_NAME))
        .Int32("gold", gold)
        .Int32("food", food)
        .Build();
}

MoneySaveData MoneySaveData::FromValue(const engine::nrbf::Value& value) {
    RecordReader r(value, MONEY_SAVE_CLASS, std::string(MONEY_SAVE_CLASS));
    MoneySaveData record;
    record.gold = r.Int32("gold");
    record.food = r.Int32("food");
    return record;
}

}  // namespace Mossgrove::Data
