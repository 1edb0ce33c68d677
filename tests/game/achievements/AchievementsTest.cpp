/*
 * Checks how achievements count, complete and pay, without the window, and how their content
 * entries are loaded. A test adds entries and any restored progress, then starts the level so that
 * the listeners attach, raises events through the game state, the money or the player record, and
 * reads the value and the flags. Completed and acquired are separate steps: reaching the goal sets
 * the first, and collecting the reward sets the second.
 */
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/localization/Localization.h"

#include "game/achievements/AchievementFixture.h"
#include "game/data/ContentError.h"
#include "game/data/ContentLoader.h"

namespace achievementtest {
namespace {

using Mossgrove::Game::GameState;

TEST_F(AchievementTest, EveryKindCountsItsOwnEventAndAnnouncesOnceAtTheThreshold) {
    struct Case {
        const char* type;
        // The lambdas capture the fixture and not the state, so each call reaches the game state
        // made for the current case.
        std::function<void()> raise;  // one event of the kind
        int need;
        // Food grows by 4 a raise, so 4, 8, 12 meets the goal of 8 on the second. Level starts at
        // 1 and each raise adds just the XP still missing, giving 2, 3, 4 against a goal of 3.
        int afterThree;  // the value after three raises
    } cases[] = {
        {"AchievementBabyGrowsUp", [this] { state->BabyGrowsUp(); }, 2, 3},
        {"AchievementBabyMake", [this] { state->BabyMade(); }, 2, 3},
        {"AchievementHatBought", [this] { state->HatBeenBought(); }, 2, 3},
        {"AchievementSkinBought", [this] { state->SkinBeenBought(); }, 2, 3},
        {"AchievementHomeImprovement", [this] { state->ImprovementBought(); }, 2, 3},
        {"AchievementKilled", [this] { state->AddBotKilled("Hare"); }, 2, 3},
        // Dead comes again with every later health change of a dead animal: one death a scene.
        {"AchievementPlayerDeath", [this] { state->CharDied(); }, 1, 1},
        {"AchievementFoodCount", [this] { Money().SetFood(Money().Food() + 4); }, 8, 12},
        {"AchievementGoldCount", [this] { Money().SetMoney(Money().Money() + 50); }, 100, 150},
        {"AchievementPlayerGetLevel",
         [this] { record->AddXp(record->NeedXpForLevelUp() - record->CurrentXp()); }, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The registry, money and record outlive a game state, so what one case leaves behind,
        // such as 150 gold, would spoil the next count.
        data->achievementData->achievements.clear();
        Money().money = Money().food = 0;
        record->level = 1;
        record->currentXp = 0;
        auto a = Add(c.type, c.need);
        int announced = 0;
        // Subscribed before the level starts, so an announcement in the first frame would be
        // counted too.
        a->Achieved.Add([&](Achievement& which) {
            EXPECT_EQ(&which, a.get());
            ++announced;
        });
        StartLevel();
        for (int i = 0; i < 3; ++i) c.raise();
        EXPECT_EQ(a->achievementVal, c.afterThree);
        EXPECT_TRUE(a->completed);
        EXPECT_EQ(announced, 1);  // it keeps counting past the goal, announced once
        EXPECT_FALSE(a->acquired);
        // A game state gone quiet: nothing counts any more.
        state->SetEnabled(false);
        // The money or food may still change here, but the value must stay where the third raise
        // left it.
        c.raise();
        EXPECT_EQ(a->achievementVal, c.afterThree);
        engine::Destroy(state->gameObject());
        Step(kDt);
    }
}

TEST_F(AchievementTest, ASpecialHuntCountsOnlyTheExactNameYetLooksAtEveryKill) {
    auto wolves = Add("AchievementKilled", 2, 10, R"(, "needSpecialName": true, "specialName": "Wolf")");
    auto any = Add("AchievementKilled", 100);
    StartLevel();
    for (const char* name : {"Wolf", "wolf", "Wolf 2", "Greywolf", "Wolf ", "Hare"})
        state->AddBotKilled(name);
    // Only the first name matches: a different case, a suffix, a prefix and a trailing space each
    // rule a name out. The plain hunt counts all 6 kills.
    EXPECT_EQ(wolves->achievementVal, 1);
    EXPECT_EQ(any->achievementVal, 6);
    EXPECT_FALSE(wolves->completed);

    // Reached by a restored value: the first kill that does not count still completes it.
    wolves->achievementVal = 2;
    state->AddBotKilled("Hare");
    EXPECT_EQ(wolves->achievementVal, 2);
    EXPECT_TRUE(wolves->completed);
}

TEST_F(AchievementTest, AGoalReachedInAnEarlierGameIsNotAnnouncedAgainNorListenedTo) {
    auto saved = Add("AchievementHatBought", 1);
    saved->achievementVal = 1;
    saved->completed = true;  // as the save file restores it
    auto collected = Add("AchievementSkinBought", 3);
    // Set with the value still 0 of 3: a paid reward is enough to stop the counting.
    collected->acquired = true;
    int announced = 0;
    saved->Achieved.Add([&](Achievement&) { ++announced; });
    StartLevel();
    state->HatBeenBought();
    state->SkinBeenBought();
    EXPECT_EQ(saved->achievementVal, 1);  // StartListen left it alone
    EXPECT_EQ(collected->achievementVal, 0);
    EXPECT_EQ(announced, 0);
    EXPECT_TRUE(saved->CanCollect());
}

TEST_F(AchievementTest, ALevelAlreadyReachedCompletesWithTheGamesFirstFrame) {
    record->level = 4;
    auto reached = Add("AchievementPlayerGetLevel", 4);
    auto above = Add("AchievementPlayerGetLevel", 5);
    int announced = 0;
    reached->Achieved.Add([&](Achievement&) { ++announced; });
    // Makes the state without running a frame, to show that completion comes with the first step
    // and not with the state's creation.
    MakeState();
    EXPECT_FALSE(reached->completed);
    Step(kDt);
    EXPECT_TRUE(reached->completed);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(reached->achievementVal, 4);
    // The value is the level itself and not the number of level-ups seen: it reads 4 though no
    // level was gained in this game.
    EXPECT_EQ(above->achievementVal, 4);
    EXPECT_FALSE(above->completed);
}

TEST_F(AchievementTest, GoldSpentBelowTheGoalIsCountedAgainAndNotAnnouncedTwice) {
    auto gold = Add("AchievementGoldCount", 300, 40);
    int announced = 0;
    gold->Achieved.Add([&](Achievement&) { ++announced; });
    StartLevel();
    Money().SetMoney(320);
    EXPECT_TRUE(gold->CanCollect());
    Money().SetMoney(120);  // spent in a shop before collecting
    EXPECT_EQ(gold->achievementVal, 120);
    EXPECT_TRUE(gold->completed);
    // Completed stays set once reached, so collecting also depends on the current value: 120 is
    // below 300 and the reward is refused.
    EXPECT_FALSE(gold->CanCollect());
    EXPECT_FALSE(gold->Collect(Money()));
    EXPECT_EQ(Money().Money(), 120);

    // The next game listens again (the value is below the goal), and the coins come back.
    state->SetEnabled(false);
    StartLevel();
    Money().SetMoney(310);
    // The goal is crossed a second time, but the entry was already completed, so the count stays
    // at 1.
    EXPECT_EQ(announced, 1);
    EXPECT_TRUE(gold->Collect(Money()));
    // 310 held plus the reward of 40.
    EXPECT_EQ(Money().Money(), 350);
    EXPECT_TRUE(gold->acquired);
    EXPECT_FALSE(gold->Collect(Money()));  // once
    EXPECT_EQ(Money().Money(), 350);
}

TEST_F(AchievementTest, ContentNamesTheFieldOfABadEntry) {
    struct Case {
        const char* entry;
        const char* field;
    } cases[] = {
        {R"({"type": "AchievementLucky", "achievementName": "a", "needAchievementVal": 1})",
         "achievements[0].type"},
        {R"({"type": "AchievementKilled", "achievementName": "a", "needAchievementVal": 0})",
         "achievements[0].needAchievementVal"},
        {R"({"type": "AchievementKilled", "achievementName": "a", "needAchievementVal": 2, "needSpecialName": true})",
         "achievements[0].specialName"},
        {R"({"type": "AchievementGoldCount", "needAchievementVal": 2})", "achievements[0].achievementName"},
    };
    for (const Case& c : cases) {
        const std::string text = std::string(R"({"achievements": [)") + c.entry + "]}";
        try {
            AchievementData::FromContent(Mossgrove::Data::ContentNode::Parse("achievements.json", text));
            // Reached only when the bad entry loads without an exception.
            ADD_FAILURE() << "accepted " << c.entry;
        } catch (const Mossgrove::Data::ContentError& e) {
            // The message must hold the name given to Parse and the path of the field with its
            // index in the list. Searching for that part leaves the rest of the wording free to
            // change.
            EXPECT_NE(std::string(e.what()).find(std::string("achievements.json: ") + c.field),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST_F(AchievementTest, TheGamesOwnListLoadsAndCoversEveryKind) {
    auto shipped = AchievementData::FromContent(Mossgrove::Data::ContentLoader::Open("achievements.json"));
    ASSERT_GE(shipped->achievements.size(), 12u);
    std::set<std::string> kinds;
    for (const auto& a : shipped->achievements) {
        // Dereferencing gives the type of the object itself, so entries of the same kind fall
        // together in the set.
        kinds.insert(typeid(*a).name());
        EXPECT_GT(a->reward, 0) << a->achievementName;
        EXPECT_TRUE(engine::Localization::HasKey(a->achievementName)) << a->achievementName;
        EXPECT_TRUE(engine::Localization::HasKey(a->description)) << a->description;
    }
    // The same ten kinds as in the table of the counting test; a kind added to the game's list
    // changes this number.
    EXPECT_EQ(kinds.size(), 10u);
}

}  // namespace
}  // namespace achievementtest
