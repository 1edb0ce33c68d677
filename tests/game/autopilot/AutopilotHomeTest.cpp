// The scripted player's home errand: with the coins for an improvement it walks into the den, buys
// the cheapest on its spot, walks out, and collects the achievement that purchase reached.
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/achievements/AchievementController.h"
#include "game/achievements/AchievementData.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotFixture.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/home/HomeData.h"
#include "game/home/HomePrefabs.h"
#include "game/quests/QuestGiver.h"
#include "game/trace/TraceRecorder.h"

namespace {

using namespace Mossgrove;
using Mossgrove::Scenes::GameScenes;
using Mossgrove::Trace::TraceRecorder;

class AutopilotHomeTest : public AutopilotFixture {
protected:
    static bool HomeOpen() { return engine::SceneManager::GetSceneByName(Data::Home::HomePrefabs::SCENE); }
};

TEST_F(AutopilotHomeTest, BuysTheCheapestImprovementInTheDenWalksOutAndCollectsWhatItReached) {
    ASSERT_NO_FATAL_FAILURE(StartInGame(600.f));

    Data::GameData* data = Data::GameData::Instance();
    const Data::Home::Improvement* cheapest = nullptr;
    for (const auto& i : data->homeData->improvements)
        if (!cheapest || i.price < cheapest->price) cheapest = &i;
    ASSERT_NE(cheapest, nullptr);
    data->moneyData->SetMoney(cheapest->price);
    std::shared_ptr<Data::Achievement::Achievement> ach;
    for (const auto& a : data->achievementData->achievements)
        if (a->achievementName == "ach.home") ach = a;
    bool visited = false;
    // The first run's menu and tutorial, and courting a mate, come first: time enough for them.
    for (int i = 0; i < 60 * 400 && !(visited && cheapest->bought && !HomeOpen()); ++i) {
        Step();
        visited = visited || engine::SceneManager::GetSceneByName(Data::Home::HomePrefabs::SCENE);
    }
    EXPECT_TRUE(visited);
    EXPECT_TRUE(cheapest->bought);
    EXPECT_EQ(driver->stats.improvements, 1);
    EXPECT_FALSE(HomeOpen());  // walked out
    // Then the first improvement's achievement is collected.
    for (int i = 0; i < 60 * 30 && !(ach && ach->acquired); ++i) Step();
    ASSERT_NE(ach, nullptr);
    EXPECT_TRUE(ach->acquired);
    EXPECT_GE(driver->stats.achievements, 1);
    Seconds(1.f);
    auto* window = engine::FindObjectOfType<Data::Achievement::AchievementController>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsOpen());  // closed again after collecting
    const std::string summary = driver->SummaryLine();
    EXPECT_NE(summary.find(R"("improvements":1,)"), std::string::npos) << summary;

    TraceRecorder::Close();
    std::ifstream in(dir / "trace.jsonl");
    int homeLoads = 0, improvements = 0, collects = 0;
    for (std::string line; std::getline(in, line);) {
        auto l = nlohmann::json::parse(line);
        if (l["event"] == "scene" && l["name"] == "home" && l["mode"] == "additive") ++homeLoads;
        if (l["event"] == "game" && l["name"] == "HomeImprovement") ++improvements;
        if (l["event"] == "achievement" && l["state"] == "collected") ++collects;
    }
    EXPECT_GE(homeLoads, 1);
    EXPECT_EQ(improvements, 1);
    EXPECT_EQ(collects, driver->stats.achievements);
}

}  // namespace
