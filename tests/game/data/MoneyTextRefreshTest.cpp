/*
 * Checks a text label that follows the coin balance. The label writes the current balance on its
 * first frame and from then on is driven by the MoneyChanged event, until it is destroyed and its
 * handler goes with it.
 */
#include "game/data/MoneyTextRefresh.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"

using namespace engine;
using Mossgrove::Data::GameData;
using Mossgrove::Data::MoneyTextRefresh;

namespace {

class MoneyLabel : public enginetest::EngineTest {
protected:
    // The money asset is there as soon as the component is added, so no frame is needed before
    // taking it.
    MoneyLabel() { money = GameObject::Create("Registry")->AddComponent<GameData>()->moneyData; }
    MoneyTextRefresh* MakeLabel() {
        auto* go = GameObject::Create("Coins");
        auto* label = go->AddComponent<MoneyTextRefresh>();
        // The text is attached before a frame runs, since the label writes into it on its first
        // one.
        label->moneyText = go->AddComponent<Text>();
        return label;
    }
    std::shared_ptr<Mossgrove::Data::MoneyData> money;
};

TEST_F(MoneyLabel, ALabelMadeAfterAChangeShowsTheBalanceOnItsFirstFrame) {
    money->SetMoney(1250);
    auto* label = MakeLabel();
    EXPECT_EQ(label->moneyText->text, "");  // nothing before its first frame
    Step();
    EXPECT_EQ(label->moneyText->text, "1250");  // no grouping
    money->SetMoney(-20);
    // No step lies between the change and this check, so the event alone must update the text.
    EXPECT_EQ(label->moneyText->text, "-20");
}

TEST_F(MoneyLabel, ADestroyedLabelNoLongerFollowsTheBalance) {
    auto* label = MakeLabel();
    Step();
    // The text is a separate component on the same object, so it stays when only the label is
    // destroyed and can show whether anything still writes to it.
    Ref<Text> text(label->moneyText.get());
    // Compared as a difference, so other handlers on the event would not disturb the test.
    const auto handlers = money->MoneyChanged.Count();
    Destroy(label);
    Step();
    EXPECT_EQ(money->MoneyChanged.Count(), handlers - 1);
    money->SetMoney(5);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "0");
}

}  // namespace
