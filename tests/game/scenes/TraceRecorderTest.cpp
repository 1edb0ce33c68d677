// The trace of a run: one JSON line per thing that happened, in order, with the game time.
#include <fstream>

#include <nlohmann/json.hpp>

#include "SceneFixture.h"
#include "game/creatures/AnimalBotCore.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/data/SaveData.h"
#include "game/flow/GameState.h"
#include "game/player/Player.h"
#include "game/trace/TraceRecorder.h"

using namespace engine;
using namespace Mossgrove;
using Mossgrove::Scenes::GameScenes;
using Mossgrove::Trace::TraceRecorder;

namespace {

// Records a run to a JSON lines file and reads it back to check which events were written and in
// what order. The recorder is global and not owned by the test, so it is opened first, before the
// scenes load, and closed before the file is read. Lines() does that closing, which means whatever
// happens after it is not in the trace.
class TraceRecorderTest : public SceneFixture {
protected:
    // Also closes the file when an assertion ends the test early. This runs before the base class
    // removes its temporary folder.
    ~TraceRecorderTest() override { TraceRecorder::Close(); }
    std::vector<nlohmann::json> Lines() {
        TraceRecorder::Close();
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    static int Count(const std::vector<nlohmann::json>& lines, const std::string& event,
                     const std::string& name = "") {
        // An empty name counts the event whatever its name; lines without a name field are read as
        // having an empty one.
        int n = 0;
        for (const auto& l : lines)
            if (l["event"] == event && (name.empty() || l.value("name", "") == name)) ++n;
        return n;
    }
};

TEST_F(TraceRecorderTest, RecordsScenesStoreChangesSavesAndAKillInOrder) {
    ASSERT_TRUE(TraceRecorder::Open((dir / "trace.jsonl").string()));
    Open(GameScenes::BOOT, 3);
    auto money = Data::GameData::Instance()->moneyData;
    money->SetMoney(money->Money() + 7);
    money->SetFood(money->Food() + 2);
    EXPECT_TRUE(Data::GameData::Instance()->saveData->Save());
    Open(GameScenes::GAME, 5);
    Seconds(12.f);
    auto bots = FindObjectsOfType<Game::AnimalBotCore>();
    ASSERT_FALSE(bots.empty());
    // Copied before the hit, so the check does not depend on the bot's object still existing
    // later.
    const std::string killed = bots[0]->gameObject()->name;
    bots[0]->GetHit(Game::GameState::instance->player.get(), 1000.f);
    StepFrames(2);

    auto lines = Lines();
    ASSERT_FALSE(lines.empty());
    // Starts below zero so that a first line at time 0 passes; equal times are fine, as many
    // events can share a frame.
    double t = -1.0;
    for (const auto& l : lines) {
        // Must come before the lookups below: reading a missing key from a constant JSON object is
        // not allowed, so the fields are proved to be there first.
        ASSERT_TRUE(l.contains("t") && l.contains("frame") && l.contains("event")) << l.dump();
        EXPECT_GE(l["t"].get<double>(), t) << l.dump();
        t = l["t"].get<double>();
    }
    EXPECT_EQ(Count(lines, "scene", GameScenes::BOOT), 1);
    EXPECT_EQ(Count(lines, "scene", GameScenes::MENU), 1);
    EXPECT_EQ(Count(lines, "scene", GameScenes::GAME), 1);
    bool moneyLine = false, foodLine = false;
    for (const auto& l : lines) {
        moneyLine = moneyLine || (l["event"] == "money" && l["delta"] == 7);
        foodLine = foodLine || (l["event"] == "food" && l["delta"] == 2);
    }
    EXPECT_TRUE(moneyLine);
    EXPECT_TRUE(foodLine);
    EXPECT_EQ(Count(lines, "save"), 2);  // arriving at the menu saves, then the explicit save
    bool kill = false, xp = false;
    for (const auto& l : lines) {
        // The event is compared first, so name and arg are looked up just on game lines, which
        // carry them.
        kill = kill || (l["event"] == "game" && l["name"] == "BotKill" && l["arg"] == killed);
        xp = xp || l["event"] == "xp";
    }
    EXPECT_TRUE(kill);
    EXPECT_TRUE(xp);
    EXPECT_GE(Count(lines, "game", "ScoresChanged"), 1);
    EXPECT_GE(Count(lines, "popup"), 2);  // the damage number and the experience
    EXPECT_GE(Count(lines, "sound"), 1);  // the bot's death sound
    // The level score's reset when the game state woke is in it too.
    EXPECT_GE(Count(lines, "game", "LevelScoresChanged"), 1);
}

TEST_F(TraceRecorderTest, AFileThatCannotBeWrittenIsRefusedWithTheReason) {
    std::string why;
    // The parent folders do not exist and Open must not create them, so opening the file fails on
    // every platform.
    EXPECT_FALSE(TraceRecorder::Open((dir / "no" / "such" / "folder" / "t.jsonl").string(), &why));
    EXPECT_NE(why.find("t.jsonl"), std::string::npos);
    // A refused file must leave the recorder off, or later events would be sent to a trace that is
    // not there.
    EXPECT_FALSE(TraceRecorder::enabled());
}

}  // namespace
