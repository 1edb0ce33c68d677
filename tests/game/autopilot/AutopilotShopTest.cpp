// The scripted player spends its coins as a player would: the HUD's shop button, a row's buy
// button, the close button; each level bought is in its summary and in the trace.
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/achievements/AchievementController.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotFixture.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/home/WhenPlayerEnterAsyncLevelLoad.h"
#include "game/quests/QuestGiver.h"
#include "game/trace/TraceRecorder.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeData.h"
#include "game/upgrades/UpgradeInfo.h"

namespace {

using namespace Mossgrove;
using Mossgrove::Scenes::GameScenes;
using Mossgrove::Trace::TraceRecorder;

using AutopilotShopTest = AutopilotFixture;

TEST_F(AutopilotShopTest, BuysTheCheapestLevelItCanPayForThenClosesTheShop) {
    ASSERT_NO_FATAL_FAILURE(StartInGame(120.f));
    // Nor does the den: its cheapest improvement would take the coins first; nor do the
    // achievements, whose rewards would add coins of their own.
    for (auto* door : engine::FindObjectsOfType<Data::Home::WhenPlayerEnterAsyncLevelLoad>())
        door->gameObject()->SetActive(false);
    for (auto* window : engine::FindObjectsOfType<Data::Achievement::AchievementController>())
        if (engine::Button* open = window->openButton.get()) open->gameObject()->SetActive(false);

    Data::GameData* data = Data::GameData::Instance();
    const Data::UpgradeInfo* cheapest = nullptr;
    for (const Data::UpgradeInfo& info : *data->upgradeData)
        if (!cheapest || info.Price() < cheapest->Price()) cheapest = &info;
    ASSERT_NE(cheapest, nullptr);
    // One coin short of the cheapest level: nothing to buy, the shop stays shut.
    data->moneyData->SetMoney(cheapest->Price() - 1);
    Seconds(5.f);
    auto* shop = engine::FindObjectOfType<Menu::Upgrades::UpgradeController>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(driver->stats.upgrades, 0);
    EXPECT_EQ(cheapest->CurrentUpgradeLevel(), 0);

    // Enough for that level and no second one of any row.
    const int level = cheapest->CurrentUpgradeLevel();
    data->moneyData->SetMoney(cheapest->Price() + 20);
    Seconds(6.f);
    EXPECT_EQ(driver->stats.upgrades, 1);
    EXPECT_EQ(cheapest->CurrentUpgradeLevel(), level + 1);
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_NE(driver->SummaryLine().find(R"("upgrades":1)"), std::string::npos) << driver->SummaryLine();

    TraceRecorder::Close();
    std::ifstream in(dir / "trace.jsonl");
    std::vector<nlohmann::json> bought;
    for (std::string line; std::getline(in, line);) {
        auto l = nlohmann::json::parse(line);
        if (l["event"] == "upgrade") bought.push_back(l);
    }
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]["name"], cheapest->Name());
    EXPECT_EQ(bought[0]["level"], level + 1);
}

}  // namespace
