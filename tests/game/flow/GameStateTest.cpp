/*
 * Checks the hub a level reports to: calls go in, and events, score changes and experience come
 * out. Most tests call MakeState, subscribe to the state's events and compare exactly what was
 * raised. Data that the state reads while waking or in its first frames has to be changed before
 * MakeState or before the first step. The instance, the ad hook and the first-run flag are static,
 * so they outlast a state that a test destroys.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/achievements/Achievement.h"
#include "game/achievements/AchievementData.h"
#include "game/ad/AdBreakScreen.h"
#include "game/creatures/FoodController.h"
#include "game/hud/HudFixture.h"
#include "game/player/PlayerAttackTrigger.h"
#include "game/skills/SkillController.h"

using namespace engine;
using Mossgrove::Game::GameState;

namespace hudtest {
namespace {

class GameStateTest : public FlowTest {};

TEST_F(GameStateTest, WakingClaimsTheInstanceAndStartsTheScoreAtZero) {
    auto* go = GameObject::Create("GameState");
    // Adding the component to an inactive object holds back its waking until SetActive(true). By
    // then the stale 40 and the subscriber are in place, so both the reset and the event it raises
    // can be seen.
    go->SetActive(false);
    auto* gs = go->AddComponent<GameState>();
    gs->scores = 40;  // left over from an editor value
    std::vector<int> levelScores;
    gs->LevelScoresChanged.Add([&](int s) { levelScores.push_back(s); });
    go->SetActive(true);
    EXPECT_EQ(GameState::instance.get(), gs);
    EXPECT_EQ(gs->Scores(), 0);
    EXPECT_EQ(levelScores, std::vector<int>{0});

    gs->SetScores(12);
    EXPECT_EQ(levelScores, (std::vector<int>{0, 12}));

    auto* later = GameObject::Create("GameState2")->AddComponent<GameState>();
    EXPECT_EQ(GameState::instance.get(), later);  // the one that woke last
    // The destruction is carried out by the next step. The instance then becomes null; it does not
    // fall back to gs, although that state is still alive.
    Destroy(later->gameObject());
    Step(kDt);
    EXPECT_EQ(GameState::instance.get(), nullptr);  // never a dangling instance
}

TEST_F(GameStateTest, AwardsGoOutMultipliedAndTruncatedWithoutTouchingTheScore) {
    MakeState();
    // The product is cut toward zero: 1.5 x 15 = 22.5 gives 22, and -0.5 x 15 = -7.5 gives -7,
    // where rounding down would give -8. A product beyond the int range stops at the largest int.
    struct Case {
        float multiplier;
        int award, expected;
    } cases[] = {{1.5f, 15, 22},  {0.5f, 15, 7}, {1.f, 5, 5},
                 {-0.5f, 15, -7}, {2.f, 0, 0},   {1e12f, 15, 2147483647}};
    state->AddScores(15);  // no subscriber: nothing changes
    EXPECT_EQ(state->Scores(), 0);
    std::vector<int> raised;
    state->ScoresChanged.Add([&](int a) { raised.push_back(a); });
    for (const Case& c : cases) {
        // Cleared for each case, so the comparison demands exactly one event per award. An award
        // of 0 still raises one, carrying 0.
        raised.clear();
        state->scoresMultilplier = c.multiplier;
        state->AddScores(c.award);
        EXPECT_EQ(raised, std::vector<int>{c.expected}) << c.multiplier << " x " << c.award;
    }
    EXPECT_EQ(state->Scores(), 0);  // the combo counter turns awards into level score, not AddScores
}

TEST_F(GameStateTest, ACopyOfALevelPointsAtItsOwnParts) {
    GameObject* templ = nullptr;
    {
        PrefabScope scope;
        templ = GameObject::Create("Level");
        auto* gs = templ->AddComponent<GameState>();
        // Each part becomes a direct child of the template, so Instantiate copies it along with
        // the level and has a counterpart to redirect the reference to.
        auto part = [&](const char* name) {
            auto* go = GameObject::Create(name);
            go->transform()->SetParent(templ->transform());
            return go;
        };
        gs->hud = part("Hud")->AddComponent<Mossgrove::Game::HUDController>();
        gs->foodController = part("Food")->AddComponent<Mossgrove::Game::FoodController>();
        gs->skillController = part("Skills")->AddComponent<Mossgrove::Skills::SkillController>();
        gs->player = part("Fox")->AddComponent<Mossgrove::Game::Player>();
        gs->playerAttackTrigger1 = part("Bite")->AddComponent<Mossgrove::Game::PlayerAttackTrigger>();
        gs->adBreak = part("Ad Break")->AddComponent<Mossgrove::Ad::AdBreakScreen>();
    }
    const GameState* original = templ->GetComponent<GameState>();
    GameState* copy = Instantiate(templ)->GetComponent<GameState>();
    ASSERT_NE(copy, nullptr);
    // A reference that still pointed into the template would have the template's transform as its
    // parent and fail here, as would a null one.
    auto inCopy = [&](const Component* c) { return c && c->transform()->parent() == copy->transform(); };
    EXPECT_TRUE(inCopy(copy->hud.get()));
    EXPECT_TRUE(inCopy(copy->foodController.get()));
    EXPECT_TRUE(inCopy(copy->skillController.get()));
    EXPECT_TRUE(inCopy(copy->player.get()));
    EXPECT_TRUE(inCopy(copy->playerAttackTrigger1.get()));
    EXPECT_TRUE(inCopy(copy->adBreak.get()));
    EXPECT_NE(copy->foodController.get(), original->foodController.get());
}

TEST_F(GameStateTest, TimeIsUpMeansDeathOrVictoryByTheFlag) {
    MakeState();
    int dead = 0, win = 0;
    state->Dead.Add([&] { ++dead; });
    state->Win.Add([&] { ++win; });
    state->whenTimeIsUpWin = false;
    state->TimeIsUp();
    EXPECT_EQ(dead, 1);
    EXPECT_EQ(win, 0);
    state->whenTimeIsUpWin = true;
    state->TimeIsUp();
    EXPECT_EQ(dead, 1);
    EXPECT_EQ(win, 1);

    // A Dead handler that turns the deadline into a victory gets both.
    state->whenTimeIsUpWin = false;
    // The flag is read after Dead has been raised, not before. The handler flips it during that
    // call, so the same TimeIsUp goes on to raise Win and both counters move from 1 to 2. Choosing
    // the outcome once at the top would lose the victory.
    state->Dead.Add([&] { state->whenTimeIsUpWin = true; });
    state->TimeIsUp();
    EXPECT_EQ(dead, 2);
    EXPECT_EQ(win, 2);
}

TEST_F(GameStateTest, EachReportRaisesItsEvent) {
    MakeState();
    std::vector<std::string> seen;
    // Builds a handler that appends a fixed name. It keeps only the pointer, which is enough
    // because the names are string literals.
    auto note = [&](const char* what) { return [&seen, what] { seen.push_back(what); }; };
    state->Win.Add(note("Win"));
    state->Dead.Add(note("Dead"));
    state->Lose.Add(note("Lose"));
    state->CoinPicked.Add(note("CoinPicked"));
    state->PointReached.Add(note("PointReached"));
    state->HomeImprovement.Add(note("HomeImprovement"));
    state->HatBought.Add(note("HatBought"));
    state->SkinBought.Add(note("SkinBought"));
    state->BabyMake.Add(note("BabyMake"));
    state->BabyGrowsOlder.Add(note("BabyGrowsOlder"));
    // These two events carry a name, which is added to the entry so that the test also proves the
    // argument arrives unchanged.
    state->BotKill.Add([&](const std::string& n) { seen.push_back("BotKill " + n); });
    state->ItemCollected.Add([&](const std::string& n) { seen.push_back("ItemCollected " + n); });

    struct Report {
        std::function<void()> call;
        std::string expected;
    } reports[] = {
        {[&] { state->LevelFinished(); }, "Win"},
        {[&] { state->CharDied(); }, "Dead"},
        {[&] { state->LoseQuest(); }, "Lose"},
        {[&] { state->GotCoin(); }, "CoinPicked"},
        {[&] { state->PlayerReachedPoint(); }, "PointReached"},
        {[&] { state->ImprovementBought(); }, "HomeImprovement"},
        {[&] { state->HatBeenBought(); }, "HatBought"},
        {[&] { state->SkinBeenBought(); }, "SkinBought"},
        {[&] { state->BabyMade(); }, "BabyMake"},
        {[&] { state->BabyGrowsUp(); }, "BabyGrowsOlder"},
        {[&] { state->AddBotKilled("Wolf"); }, "BotKill Wolf"},
        {[&] { state->GotItem("Mushroom"); }, "ItemCollected Mushroom"},
    };
    for (const Report& r : reports) {
        // With the log emptied before every call, a report that raised nothing, the wrong event or
        // a second one would fail the comparison.
        seen.clear();
        r.call();
        EXPECT_EQ(seen, std::vector<std::string>{r.expected});
    }
}

TEST_F(GameStateTest, ThePlayerRecordIsFetchedOnceAndKeptForTheScene) {
    MakeState();
    EXPECT_EQ(state->PlayerSkills(), record);
    // 100 of the 120 points pay for level 2 and 20 are left over. The 10 added at the end bring
    // that to 30 on the same record.
    state->AddXpToPlayer(120);
    EXPECT_EQ(record->Level(), 2);
    EXPECT_EQ(record->CurrentXp(), 20);

    // Clearing the save data replaces the whole list; the scene stays with its record.
    data->skillData->characters = std::make_shared<SkillData::CharacterList>();
    // The new list has a player of its own, so a state that searched again would return this one.
    data->skillData->characters->Add(std::make_shared<SkillData::CharacterSkills>(
        "Other", SkillData::CharType::Player, SkillData::Gender::Female));
    EXPECT_EQ(state->PlayerSkills(), record);
    state->AddXpToPlayer(10);
    EXPECT_EQ(record->CurrentXp(), 30);
}

TEST_F(GameStateTest, WithoutAPlayerRecordExperienceGoesNowhere) {
    // Emptied before MakeState, because a record that has been fetched once is kept.
    data->skillData->characters = std::make_shared<SkillData::CharacterList>();
    MakeState();
    EXPECT_EQ(state->PlayerSkills(), nullptr);
    state->AddXpToPlayer(50);  // nothing to crash on
}

// Counts the calls and remembers which state was handed over, without subscribing to anything.
class CountingAchievement : public Mossgrove::Data::Achievement::Achievement {
public:
    int listens = 0, unlistens = 0;
    GameState* listenedTo = nullptr;
    void Listen(GameState& s) override {
        ++listens;
        listenedTo = &s;
    }
    void Unlisten() override { ++unlistens; }
};

TEST_F(GameStateTest, TheAchievementsListenFromTheFirstFrameUntilDisabled) {
    auto open = std::make_shared<CountingAchievement>();
    open->needAchievementVal = 3;
    auto collected = std::make_shared<CountingAchievement>();
    collected->needAchievementVal = 3;
    collected->acquired = true;
    // The list has to be filled before the first step, since that is when the state goes through
    // it. One that is already acquired is passed over.
    data->achievementData->achievements = {open, collected};

    MakeState();
    EXPECT_EQ(open->listens, 0);  // not while waking
    Step(kDt);
    EXPECT_EQ(open->listens, 1);
    EXPECT_EQ(open->listenedTo, state);
    EXPECT_EQ(collected->listens, 0);

    state->SetEnabled(false);
    EXPECT_EQ(open->unlistens, 1);
    // Disabling calls Unlisten on the acquired one too, though it was never told to listen. An
    // achievement must therefore accept Unlisten without an earlier Listen.
    EXPECT_EQ(collected->unlistens, 1);
}

TEST_F(GameStateTest, AReturningPlayerIsOfferedAnAdOneFrameAfterTheLevelStarts) {
    int offered = 0;
    GameState* offeredBy = nullptr;
    GameState::interstitialMobileAd = [&](GameState& s) {
        ++offered;
        offeredBy = &s;
    };
    MakeState();
    Step(kDt);  // first frame
    EXPECT_EQ(offered, 0);
    Step(kDt);
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(offeredBy, state);
    // The offer belongs to the start of the level: two more seconds of frames bring no second one.
    Seconds(2.f);
    EXPECT_EQ(offered, 1);
}

TEST_F(GameStateTest, TheVeryFirstRunOffersNoAdAtTheStart) {
    // Only both flags together hold the ad back; with either one cleared the level offers it once.
    struct Case {
        bool firstLaunch, showTutorial;
        int expected;
    } cases[] = {{true, true, 0}, {true, false, 1}, {false, true, 1}};
    for (const Case& c : cases) {
        int offered = 0;
        GameState::firstRunInProgress = false;  // each case is a program run of its own
        GameState::interstitialMobileAd = [&](GameState&) { ++offered; };
        data->customiztionData->firstLaunch = c.firstLaunch;
        data->customiztionData->showTutorial = c.showTutorial;
        MakeState();
        Seconds(1.f);
        EXPECT_EQ(offered, c.expected) << c.firstLaunch << c.showTutorial;
        // The old state must be gone before the next case makes its own, and the destruction needs
        // a step to happen.
        Destroy(state->gameObject());
        Step(kDt);
    }
    // The hook may be empty, so it has to be tested before it is called, both at the start of a
    // level and on a direct request.
    GameState::interstitialMobileAd = nullptr;
    MakeState();
    state->ShowInterstitialMobileAd();  // nothing installed: nothing happens
}

}  // namespace
}  // namespace hudtest
