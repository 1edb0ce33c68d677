#include "game/data/MoneyData.h"

#include <gtest/gtest.h>

using Mossgrove::Data::MoneyData;

namespace {

TEST(MoneyData, EverySetRaisesItsEventOnceAfterStoringEvenForTheSameValue) {
    MoneyData data;
    int moneyEvents = 0, foodEvents = 0;
    int seenMoney = -1;
    data.MoneyChanged.Add([&] {
        ++moneyEvents;
        seenMoney = data.Money();
    });
    data.FoodChanged.Add([&] { ++foodEvents; });

    data.SetMoney(0);  // unchanged value: still one event
    EXPECT_EQ(moneyEvents, 1);
    data.SetMoney(data.Money() + 40);  // a reward: read, add, write
    EXPECT_EQ(moneyEvents, 2);
    EXPECT_EQ(seenMoney, 40);          // the handler already reads the new value
    data.SetMoney(data.Money() - 60);  // not clamped: the shops check before spending
    EXPECT_EQ(data.Money(), -20);
    EXPECT_EQ(foodEvents, 0);

    data.SetFood(3);
    data.SetFood(3);
    EXPECT_EQ(foodEvents, 2);
    EXPECT_EQ(moneyEvents, 3);
}

}  // namespace
