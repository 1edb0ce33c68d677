/*
 * Checks how each level type counts game events, when it reports progress or a win, and how levels
 * are chosen and read from content. A level is attached to the game state with Listen and detached
 * with Unlisten; in between, the state's events drive its counters, its InfoChanged and the
 * state's Win. The fixture writes both signals into one journal, so a test can compare their order
 * as a single string. Timed levels are run against game time to see whether the countdown ends in
 * the player's death. The last tests need no scene: they exercise LevelData alone, with built
 * levels, inline JSON and the shipped file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/localization/Localization.h"
#include "game/data/ContentLoader.h"
#include "game/data/ContentNode.h"
#include "game/hud/HudFixture.h"
#include "game/levels/LevelCollectCoins.h"
#include "game/levels/LevelCollectItems.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelKill.h"
#include "game/levels/LevelRace.h"
#include "game/levels/LevelReachPoint.h"
#include "game/levels/LevelScores.h"
#include "game/levels/LevelScoresTime.h"
#include "game/levels/LevelTutorial.h"

using namespace Mossgrove::Data::Levels;
using Mossgrove::Game::GameState;

namespace {

// What a level reported, in the order it happened: "info" for InfoChanged, "win" for a finish.
struct Journal {
    std::vector<std::string> calls;
    // Joins the entries with single spaces and gives an empty string when nothing happened, so a
    // table row can state the whole expected order as one literal.
    std::string Joined() const {
        std::string s;
        for (const auto& c : calls) s += (s.empty() ? "" : " ") + c;
        return s;
    }
};

// Win belongs to the state and is hooked once per test, while InfoChanged belongs to a level and
// is hooked anew in Follow for each one.
class Levels : public hudtest::FlowTest {
protected:
    Levels() {
        MakeScene();
        state->Win.AddOwned(this, [this] { journal.calls.push_back("win"); });
    }
    ~Levels() override { state->Win.RemoveAll(this); }

    // Subscribes before Listen, so anything the level reported while starting to listen would show
    // up in the journal too.
    void Follow(Level& level) {
        level.InfoChanged.AddOwned(this, [this] { journal.calls.push_back("info"); });
        level.Listen(*state);
    }
    Journal journal;
};

// A non-empty special name also switches the name filter on; without one, any kill counts.
std::shared_ptr<LevelKill> Kill(int need, const std::string& special = "") {
    auto l = std::make_shared<LevelKill>();
    l->needKills = need;
    l->needToKillSpecialName = !special.empty();
    l->specialName = special;
    return l;
}

std::shared_ptr<LevelCollectItems> Items(int need, const std::string& name) {
    auto l = std::make_shared<LevelCollectItems>();
    l->needItems = need;
    l->itemName = name;
    return l;
}

template <class T>
std::shared_ptr<T> Scores(int need) {
    auto l = std::make_shared<T>();
    l->needScores = need;
    l->time = 60.f;
    return l;
}
// LevelScores has its own version that leaves time alone; the general template gives its levels a
// 60 second limit.
template <>
std::shared_ptr<LevelScores> Scores<LevelScores>(int need) {
    auto l = std::make_shared<LevelScores>();
    l->needScores = need;
    return l;
}

std::shared_ptr<LevelCollectCoins> Coins(int need) {
    auto l = std::make_shared<LevelCollectCoins>();
    l->needCoins = need;
    return l;
}

// The level comes from a function, so each row gets a fresh one with its counters at the start.
// The play function must be repeatable, because the test runs it once while the level listens and
// once after.
struct Case {
    const char* what;
    std::function<std::shared_ptr<Level>()> make;
    std::function<void(GameState&)> play;
    const char* expected;  // the journal after play
};

void Kills(GameState& s, std::initializer_list<const char*> names) {
    for (const char* n : names) s.AddBotKilled(n);
}

const Case kCases[] = {
    {"kill: any kill counts, info comes before the finish test and every further kill wins again",
     [] { return Kill(2); },
     [](GameState& s) {
         // The first kill gives "info", the second reaches 2 and gives "info win", and the third
         // does the same again: a win does not stop the counting.
         Kills(s, {"Wolf", "Hare", "Deer"});
     },
     "info info win info win"},
    {"kill: only names containing the special name count, case-sensitive; info for every kill",
     [] { return Kill(2, "Wolf"); },
     [](GameState& s) {
         // "wolf" fails on case and "Boar" on the name, yet both give info. "Wolf(Clone)" makes 1
         // and "Grey Wolf" makes 2, so the only win comes after the fourth info.
         Kills(s, {"wolf", "Boar", "Wolf(Clone)", "Grey Wolf"});
     },
     "info info info info win"},
    {"kill: a goal of 0 wins on the first kill, not at the start", [] { return Kill(0); },
     [](GameState& s) { Kills(s, {"Hare"}); }, "info win"},
    {"items: other names are ignored silently, the finish test comes before info",
     [] { return Items(2, "Mushroom"); },
     [](GameState& s) {
         // The first "Mushroom" makes 1 and gives "info"; the second makes 2 and gives "win info".
         // The lower-case name and "Berry" leave no trace.
         for (const char* n : {"mushroom", "Mushroom", "Berry", "Mushroom"}) s.GotItem(n);
     },
     "info win info"},
    {"coins: every coin counts, no info ever", [] { return Coins(2); },
     [](GameState& s) {
         // Nothing is reported for the first coin; the second and the third each win.
         for (int i = 0; i < 3; ++i) s.GotCoin();
     },
     "win win"},
    {"coins: a goal of 0 wins on the first coin", [] { return Coins(0); }, [](GameState& s) { s.GotCoin(); },
     "win"},
    {"scores: the running total is compared, no info", [] { return Scores<LevelScores>(100); },
     [](GameState& s) {
         // 40 and 99 fall short; 100 wins because reaching the goal exactly is enough, and 130
         // wins again. The values are totals and are not added up.
         for (int v : {40, 99, 100, 130}) s.SetScores(v);
     },
     "win win"},
    {"scores against time: as scores", [] { return Scores<LevelScoresTime>(50); },
     [](GameState& s) {
         for (int v : {10, 60}) s.SetScores(v);
     },
     "win"},
    {"race: the finish point wins", [] { return std::make_shared<LevelRace>(); },
     [](GameState& s) { s.PlayerReachedPoint(); }, "win"},
    {"reach point: the point wins", [] { return std::make_shared<LevelReachPoint>(); },
     [](GameState& s) { s.PlayerReachedPoint(); }, "win"},
    {"tutorial: follows nothing and never wins", [] { return std::make_shared<LevelTutorial>(); },
     [](GameState& s) {
         // Raises one event of each kind used in the rows above, so a subscription to any of them
         // would show up in the journal.
         s.GotCoin();
         s.AddBotKilled("Wolf");
         s.SetScores(1000);
         s.PlayerReachedPoint();
         s.GotItem("x");
     },
     ""},
};

TEST_F(Levels, EachTypeCountsAndFinishesInItsOrder) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        journal.calls.clear();
        auto level = c.make();
        Follow(*level);
        c.play(*state);
        EXPECT_EQ(journal.Joined(), c.expected);
        level->Unlisten();
        // Unlistened, nothing reaches it any more.
        journal.calls.clear();
        // The same events once more: a handler that outlived Unlisten would write to the cleared
        // journal here.
        c.play(*state);
        EXPECT_EQ(journal.Joined(), "");
        level->InfoChanged.RemoveAll(this);
    }
}

// The first two kills are forgotten at the second Listen, so the next one makes 1 and not 3. Had
// the old subscription stayed as well, that kill would count twice and report twice. Two more
// kills reach 3, which gives five infos and one win in all.
TEST_F(Levels, ListenAgainCountsFromZeroAndOnlyOnce) {
    auto level = Kill(3);
    Follow(*level);
    Kills(*state, {"Wolf", "Wolf"});
    level->Listen(*state);  // a second quest of the same level, without an Unlisten between
    Kills(*state, {"Wolf"});
    EXPECT_EQ(level->kills, 1);
    Kills(*state, {"Wolf", "Wolf"});
    EXPECT_EQ(journal.Joined(), "info info info info info win");
    level->Unlisten();
}

// Listen itself does not compare the score with the goal; only a change does. The step from 500 to
// 505 gains just 5 against a goal of 100, so it is the total that counts and not the gain since
// the start.
TEST_F(Levels, ScoresPassedBeforeTheStartWinOnTheNextChange) {
    state->SetScores(500);
    auto level = Scores<LevelScores>(100);
    Follow(*level);
    EXPECT_EQ(journal.Joined(), "");
    state->SetScores(505);
    EXPECT_EQ(journal.Joined(), "win");
    level->Unlisten();
}

TEST_F(Levels, ProgressLinesUseTheirKeys) {
    auto kill = Kill(4, "Wolf");
    kill->specialNameLocalizationName = "wolvesKey";
    kill->Listen(*state);
    state->AddBotKilled("Wolf");
    // The expected lines are built through the same lookup as the level's own, so the test does
    // not depend on the wording of any language.
    const std::string killed = engine::Localization::GetTextByKey("killed");
    EXPECT_EQ(kill->GetLevelInfo(),
              engine::Localization::GetTextByKey("wolvesKey") + ". " + killed + ": 1/4");
    // Without a name key the prefix goes together with its ". " separator, though the name filter
    // itself stays on.
    kill->specialNameLocalizationName.clear();
    EXPECT_EQ(kill->GetLevelInfo(), killed + ": 1/4");

    auto coins = Coins(12);
    coins->Listen(*state);
    state->GotCoin();
    EXPECT_EQ(coins->GetLevelInfo(), engine::Localization::GetTextByKey("coins") + ": 1/12");

    auto scores = Scores<LevelScoresTime>(300);
    scores->Listen(*state);
    state->SetScores(42);
    EXPECT_EQ(scores->GetLevelInfo(), engine::Localization::GetTextByKey("scores") + ": 42/300");

    // The lose message is a key that gets looked up; a level without one, like the kill level
    // below, gives an empty string.
    LevelRace race;
    race.loseMessage = "raceLost";
    EXPECT_EQ(race.GetLoseMessage(), engine::Localization::GetTextByKey("raceLost"));
    EXPECT_EQ(kill->GetLoseMessage(), "");
    EXPECT_EQ(LevelTutorial().GetLevelInfo(), "");
    // Only the returned flag is checked: false for the tutorial, which has no progress to show,
    // and true for the kill level.
    EXPECT_FALSE(LevelTutorial().RefreshGameInfo());
    EXPECT_TRUE(kill->RefreshGameInfo());
}

TEST_F(Levels, TimedQuestLosesWhenItsCountdownRunsOut) {
    int deaths = 0;
    state->Dead.AddOwned(this, [&] { ++deaths; });
    auto level = Scores<LevelScoresTime>(100);
    // Set before Follow, because the countdown begins when the level starts to listen.
    level->time = 3.f;
    Follow(*level);
    Seconds(5.f);
    // The three seconds run out within the five with no score made. Exactly one death means that
    // the expired countdown does not fire again.
    EXPECT_EQ(deaths, 1);
    level->Unlisten();
    state->Dead.RemoveAll(this);
}

// Ended before its countdown (won, or given up), a timed quest must not kill the player later.
TEST_F(Levels, TimedQuestCountdownStopsWithTheQuest) {
    int deaths = 0;
    state->Dead.AddOwned(this, [&] { ++deaths; });
    // Both ways to end are covered: a win followed by Unlisten, and Unlisten alone.
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "given up");
        auto level = Scores<LevelScoresTime>(100);
        level->time = 3.f;
        Follow(*level);
        Seconds(1.f);
        // Adding the goal to the current total reaches it whatever the score was before.
        if (won) state->SetScores(state->Scores() + 100);
        level->Unlisten();
        // Two of the three seconds were left at the end of the quest, so a countdown still running
        // would kill the player within this wait.
        Seconds(5.f);
        EXPECT_EQ(deaths, 0);
        EXPECT_FALSE(hud.hud->levelTimerText->gameObject()->activeSelf());
    }
    state->Dead.RemoveAll(this);
}

TEST_F(Levels, AnotherQuestsCountdownIsNotStoppedByAnUntimedLevel) {
    int deaths = 0;
    state->Dead.AddOwned(this, [&] { ++deaths; });
    // Started on the state directly, so it belongs to no level. The untimed level that comes and
    // goes must leave it running, and the death after two seconds proves that it does.
    state->StartTimer(2.f, false);
    auto other = Kill(1);
    other->Listen(*state);
    other->Unlisten();
    Seconds(4.f);
    EXPECT_EQ(deaths, 1);
    state->Dead.RemoveAll(this);
}

// --- LevelData ---

void WithCounts(LevelData& data, std::initializer_list<int> counts) {
    for (int c : counts) {
        auto l = std::make_shared<LevelTutorial>();
        l->startedTimes = c;
        data.levels.push_back(l);
    }
}

TEST(ChooseLevel, OffersTheLeastStartedAndCountsEveryOffer) {
    LevelData data;
    WithCounts(data, {2, 1, 1});
    std::vector<int> drawnAmong;
    // The picker is told how many levels share the least count and answers with an index among
    // those, not among all levels. With counts 2, 1, 1 it gets 2, answers 1, and that means
    // data[2].
    auto pickLast = [&](int count) {
        drawnAmong.push_back(count);
        return count - 1;
    };
    // Among the two with 1, the draw picks the second; that offer is declined: it still counts.
    EXPECT_EQ(data.ChooseLevel(pickLast), &data[2]);
    EXPECT_EQ(data[2].startedTimes, 2);
    // Only level 1 is left at the least count.
    EXPECT_EQ(data.ChooseLevel(pickLast), &data[1]);
    // All at 2 now: the draw is over all three again.
    EXPECT_EQ(data.ChooseLevel([&](int count) {
        drawnAmong.push_back(count);
        return 0;
    }),
              &data[0]);
    EXPECT_EQ(drawnAmong, (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(data[0].startedTimes, 3);
    EXPECT_EQ(data[1].startedTimes, 2);
    EXPECT_EQ(data[2].startedTimes, 2);

    // The uniform draw stays among the least started.
    for (int i = 0; i < 20; ++i) {
        Level* l = data.ChooseLevel();
        ASSERT_NE(l, nullptr);
    }
    EXPECT_LE(data[0].startedTimes - data[1].startedTimes, 1);
    EXPECT_LE(std::abs(data[1].startedTimes - data[2].startedTimes), 1);

    LevelData empty;
    // With no levels there is nothing to draw from, so a caller has to be ready for null.
    EXPECT_EQ(empty.ChooseLevel(), nullptr);
}

TEST(LevelContent, EveryTypeIsKnownAndReadsItsFields) {
    // One entry per type; the indices used below follow this order. Fields such as reward may be
    // left out, as most entries do.
    const auto root = Mossgrove::Data::ContentNode::Parse("levels.json", R"({"levels": [
        {"type": "LevelCollectCoins", "description": "d", "reward": 5, "xpReward": 7, "needCoins": 3},
        {"type": "LevelCollectItems", "itemName": "Nut", "needItems": 2},
        {"type": "LevelKill", "needKills": 4, "needToKillSpecialName": true, "specialName": "Wolf"},
        {"type": "LevelRace", "loseMessage": "lost"},
        {"type": "LevelReachPoint", "shortDescriptionLocalizationKey": "go"},
        {"type": "LevelScores", "needScores": 10},
        {"type": "LevelScoresTime", "needScores": 10, "time": 90},
        {"type": "LevelTutorial"}]})");
    auto data = LevelData::FromContent(root);
    ASSERT_EQ(data->Count(), 8);
    // A cast to a reference throws if the entry became another type, which fails the test. The
    // tutorial has no field to read, so its type is checked through a pointer.
    auto& coins = dynamic_cast<LevelCollectCoins&>((*data)[0]);
    EXPECT_EQ(coins.needCoins, 3);
    EXPECT_EQ(coins.reward, 5);
    EXPECT_EQ(coins.xpReward, 7);
    EXPECT_EQ(dynamic_cast<LevelCollectItems&>((*data)[1]).itemName, "Nut");
    EXPECT_EQ(dynamic_cast<LevelKill&>((*data)[2]).specialName, "Wolf");
    EXPECT_EQ(dynamic_cast<LevelRace&>((*data)[3]).loseMessage, "lost");
    EXPECT_EQ(dynamic_cast<LevelReachPoint&>((*data)[4]).shortDescriptionLocalizationKey, "go");
    EXPECT_EQ(dynamic_cast<LevelScores&>((*data)[5]).needScores, 10);
    EXPECT_EQ(dynamic_cast<LevelScoresTime&>((*data)[6]).time, 90.f);
    EXPECT_NE(dynamic_cast<LevelTutorial*>(&(*data)[7]), nullptr);
}

TEST(LevelContent, BadEntriesNameFileAndField) {
    struct Bad {
        const char* entry;
        const char* field;
    };
    // One broken rule per entry: an unknown type, a negative goal, a name filter without a name, a
    // time limit of zero, and an item level without its item name.
    const Bad cases[] = {
        {R"({"type": "LevelFly"})", "type"},
        {R"({"type": "LevelKill", "needKills": -1})", "needKills"},
        {R"({"type": "LevelKill", "needKills": 1, "needToKillSpecialName": true})", "specialName"},
        {R"({"type": "LevelScoresTime", "needScores": 1, "time": 0})", "time"},
        {R"({"type": "LevelCollectItems", "needItems": 1})", "itemName"},
    };
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.entry);
        // The message itself is examined, so the exception is caught by hand; the failure line is
        // reached only if the entry was accepted.
        try {
            LevelData::FromContent(Mossgrove::Data::ContentNode::Parse(
                "levels.json", std::string(R"({"levels": [)") + b.entry + "]}"));
            ADD_FAILURE() << "accepted";
        } catch (const std::exception& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("levels.json"), std::string::npos) << what;
            EXPECT_NE(what.find(b.field), std::string::npos) << what;
        }
    }
}

// The shipped levels load, and every text they show exists in each language.
TEST(LevelContent, ShippedLevelsLoadWithTheirTexts) {
    auto data = LevelData::FromContent(Mossgrove::Data::ContentLoader::Open("levels.json"));
    ASSERT_GE(data->Count(), 8);
    engine::Localization::SetContentDir(MOSSGROVE_DEFAULT_CONTENT_DIR);
    for (const char* lang : {"en", "ru"}) {
        // The key checks below ask the language that is loaded, so going on after a failed switch
        // would test the wrong texts.
        ASSERT_TRUE(engine::Localization::SetLanguage(lang, false)) << lang;
        for (const auto& l : data->levels) {
            EXPECT_TRUE(engine::Localization::HasKey(l->description)) << lang << " " << l->description;
            // The name key is optional and exists only on kill levels, so the others are passed
            // over.
            if (auto* k = dynamic_cast<LevelKill*>(l.get()); k && !k->specialNameLocalizationName.empty()) {
                EXPECT_TRUE(engine::Localization::HasKey(k->specialNameLocalizationName)) << lang;
            }
        }
    }
    // The directory is a process-wide setting, so it is changed back for the tests that follow.
    engine::Localization::SetContentDir("");
}

}  // namespace
