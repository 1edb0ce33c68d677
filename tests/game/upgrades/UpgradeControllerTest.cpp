// Buying, the price rule as the shop sees it, and the Upgraded signal.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeInfo.h"

using namespace engine;
using Mossgrove::Data::GameData;
using Mossgrove::Data::MoneyData;
using Mossgrove::Data::UpgradeInfo;
using Mossgrove::Menu::Upgrades::UpgradeController;

namespace {

// Puts a balance of its own into the controller's static moneyData, so these tests need neither a
// shop window nor, apart from the last, a registry.
class UpgradeControllerTest : public enginetest::EngineTest {
protected:
    UpgradeControllerTest() {
        money = std::make_shared<MoneyData>();
        UpgradeController::moneyData = money;
    }
    // Both are static. The listeners added below hold references to a test's local variables, so
    // they must not survive it.
    ~UpgradeControllerTest() override {
        UpgradeController::moneyData.reset();
        UpgradeController::Upgraded.Clear();
    }
    std::shared_ptr<MoneyData> money;
};

// A 100-coin upgrade costs 100, 261, 541, 941, 1461, 2101 for levels 0 to 5: one coin short of
// the price is never enough, the price itself always is.
TEST_F(UpgradeControllerTest, TheBalanceMustReachTheRoundedUpPrice) {
    // From level 1 on, each price is one above 100 + 100n + 60n²: at level 2 that sum is 540 and
    // the price 541.
    const int prices[] = {100, 261, 541, 941, 1461, 2101};
    UpgradeInfo info;
    info.startPrice = 100;
    info.maxUpgradeLevel = 10;
    for (int level = 0; level < 6; ++level) {
        info.SetCurrentUpgradeLevel(level);
        money->money = prices[level] - 1;
        EXPECT_FALSE(UpgradeController::CanPlayerBuyUpgrade(info)) << "level " << level;
        money->money = prices[level];
        EXPECT_TRUE(UpgradeController::CanPlayerBuyUpgrade(info)) << "level " << level;
    }
}

TEST_F(UpgradeControllerTest, BuyPaysThroughTheSetterBeforeRaisingUpgraded) {
    money->money = 500;
    std::vector<std::string> seen;
    // Reads the balance inside the event, so 239 (500 - 261) shows that the money was already
    // taken when listeners were told.
    money->MoneyChanged.Add([&] { seen.push_back("money " + std::to_string(money->Money())); });
    UpgradeController::Upgraded.Add([&] { seen.push_back("upgraded"); });

    UpgradeController::Buy(261);
    EXPECT_EQ(seen, (std::vector<std::string>{"money 239", "upgraded"}));

    seen.clear();
    // Raises the same signal without a payment: no money event and an unchanged balance.
    UpgradeController::ForceUpgrade();
    EXPECT_EQ(seen, std::vector<std::string>{"upgraded"});
    EXPECT_EQ(money->Money(), 239);
}

TEST_F(UpgradeControllerTest, WithoutAShopPanelTheRegistryPays) {
    // Takes back what the fixture set, so Buy has to find the balance in the registry: 300 - 100 =
    // 200.
    UpgradeController::moneyData.reset();
    auto* registry = GameObject::Create("Registry")->AddComponent<GameData>();
    registry->moneyData->money = 300;
    UpgradeController::Buy(100);
    EXPECT_EQ(registry->moneyData->Money(), 200);
}

}  // namespace
