#pragma once
#include <memory>

#include "engine/core/Event.h"

namespace Mossgrove::Data {

class ContentNode;

// The coin balance and the food portions the player carries. Neither is clamped here: the shops
// check the balance before they spend. Change the values through the setters so that every
// change raises its event exactly once.
class MoneyData {
public:
    MoneyData() = default;
    MoneyData(const MoneyData&) = delete;  // an asset is shared by reference, never copied
    MoneyData& operator=(const MoneyData&) = delete;

    int money = 0;
    int food = 0;
    engine::Event<> MoneyChanged;
    engine::Event<> FoodChanged;

    int Money() const { return money; }
    void SetMoney(int value) {
        money = value;
        MoneyChanged.Invoke();
    }
    int Food() const { return food; }
    void SetFood(int value) {
        food = value;
        FoodChanged.Invoke();
    }

    // The authored asset: {"money": int, "food": int}.
    static std::shared_ptr<MoneyData> FromContent(const ContentNode& root);
};

}  // namespace Mossgrove::Data
