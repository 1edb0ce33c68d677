// The scripted player founds a family as a player would: after its first kill it walks up to a mate candidate
// and presses the make-family button, makes a baby through the family screen once its level allows, and feeds
// the baby the food it put by; the summary counts the family and the trace has the baby's events.
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotFixture.h"
#include "game/creatures/LevelDependentSpawner.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/family/FamilyInfoController.h"
#include "game/family/FamilySpawner.h"
#include "game/flow/GameState.h"
#include "game/player/Player.h"
#include "game/quests/QuestGiver.h"
#include "game/skills/SkillData.h"
#include "game/trace/TraceRecorder.h"

namespace {

using namespace Mossgrove;
using Mossgrove::Scenes::GameScenes;
using Mossgrove::Skills::SkillData;
using Mossgrove::Trace::TraceRecorder;

using AutopilotFamilyTest = AutopilotFixture;

TEST_F(AutopilotFamilyTest, CourtsTheCandidateMakesABabyAndFeedsIt) {
    ASSERT_NO_FATAL_FAILURE(StartInGame(300.f));
    Data::GameData* data = Data::GameData::Instance();
    SkillData& skills = *data->skillData;
    Game::Player* player = Game::GameState::instance->player.get();

    // A hunter that has made its first kill, and a candidate a few steps away.
    driver->stats.kills = 1;
    auto* mates = engine::FindObjectOfType<Game::LevelDependentSpawner>();
    ASSERT_NE(mates, nullptr);
    ASSERT_NE(mates->Spawn(player->transform()->position() + engine::Vector3(8.f, 0.f, 3.f),
                           Family::FamilySpawner::CONSORT),
              nullptr);
    for (int i = 0; i < 30 && skills.HasNoCosort(); ++i) Seconds(1.f);
    ASSERT_FALSE(skills.HasNoCosort());

    // Level 3 and food put by: a baby, then its feeding.
    skills.GetPlayerStats()->level = 3;
    data->moneyData->SetFood(3);
    for (int i = 0; i < 20 && skills.GetCharsOfType(SkillData::CharType::Baby).empty(); ++i) Seconds(1.f);
    const auto babies = skills.GetCharsOfType(SkillData::CharType::Baby);
    ASSERT_EQ(babies.size(), 1u);
    for (int i = 0; i < 20 && data->moneyData->Food() > 0; ++i) Seconds(1.f);
    EXPECT_GE(babies[0]->CurrentXp() + (babies[0]->Level() - 1) * 100, 30);

    // One feeding short of level 3.
    babies[0]->level = 2;
    babies[0]->currentXp = 145;
    data->moneyData->SetFood(1);
    for (int i = 0; i < 20 && data->moneyData->Food() > 0; ++i) Seconds(1.f);
    EXPECT_EQ(babies[0]->Level(), 3);
    auto* screen = engine::FindObjectOfType<Family::FamilyInfoController>();
    Seconds(3.f);
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_NE(driver->SummaryLine().find(R"("family":2,")"), std::string::npos) << driver->SummaryLine();

    TraceRecorder::Close();
    std::ifstream in(dir / "trace.jsonl");
    int made = 0, older = 0;
    for (std::string line; std::getline(in, line);) {
        auto l = nlohmann::json::parse(line);
        if (l["event"] != "game") continue;
        made += l["name"] == "BabyMake";
        older += l["name"] == "BabyGrowsOlder";
    }
    EXPECT_EQ(made, 1);
    EXPECT_GE(older, 1);  // food it picks up meanwhile may feed it again at level 3
}

}  // namespace
