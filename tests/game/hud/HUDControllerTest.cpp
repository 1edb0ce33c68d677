#include <gtest/gtest.h>

#include "HudFixture.h"
#include "engine/core/Time.h"

using namespace engine;
using Mossgrove::Game::GameState;

namespace hudtest {
namespace {

class HUDTest : public FlowTest {
protected:
    void SetUp() override {
        MakeScene();
        state->Dead.Add([this] { ++dead; });
    }
    ~HUDTest() override { Time::timeScale = 1.f; }
    Mossgrove::Data::MoneyData& money() { return *data->moneyData; }
    int dead = 0;
};

TEST_F(HUDTest, TheFirstFrameShowsTheCountsTheBarsAndHidesTheCountdown) {
    EXPECT_EQ(hud.coinsText->text, "0");
    EXPECT_EQ(hud.foodText->text, "0");
    EXPECT_FLOAT_EQ(hud.healthImage->fillAmount, 1.f);
    EXPECT_FALSE(hud.levelTimerText->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(hud.xpBarFill->anchorMax().x, 0.f);
    EXPECT_EQ(hud.hud->playerSkill, record);
}

TEST_F(HUDTest, CoinsAndFoodFlashGreenAndReturn) {
    Seconds(1.f);  // past the first frame's flash
    const Color coins = hud.coinsText->color, food = hud.foodText->color;
    money().SetMoney(42);
    money().SetFood(3);
    EXPECT_EQ(hud.coinsText->text, "42");
    EXPECT_EQ(hud.foodText->text, "3");
    Seconds(0.25f);  // nearly green: 0.25 of the 0.3 s to green
    EXPECT_GT(hud.coinsText->color.g, 0.9f);
    EXPECT_LT(hud.coinsText->color.r, coins.r);
    EXPECT_LT(hud.foodText->color.r, food.r);
    Seconds(1.f);
    EXPECT_EQ(hud.coinsText->color, coins);
    EXPECT_EQ(hud.foodText->color, food);
}

// Each flash of a run of quick changes starts from the green it interrupts, and the run ends on
// the resting colour: remembering the partly green one would leave the count drifting greener.
TEST_F(HUDTest, ARunOfQuickChangesReturnsToTheRestingColour) {
    Seconds(1.f);
    for (bool coins : {true, false}) {
        SCOPED_TRACE(coins ? "coins" : "food");
        Text* text = coins ? hud.coinsText : hud.foodText;
        const Color start = text->color;
        for (int i = 1; i <= 5; ++i) {
            coins ? money().SetMoney(i) : money().SetFood(i);
            Seconds(0.25f);
            EXPECT_GT(text->color.g, 0.9f);
            EXPECT_LT(text->color.r, start.r * 0.5f);
        }
        Seconds(1.f);
        EXPECT_EQ(text->color, start);
    }
}

TEST_F(HUDTest, HealthBarFollowsAndEveryChangeAtOrBelowZeroReportsDeath) {
    player->SetHealth(25.f);
    EXPECT_FLOAT_EQ(hud.healthImage->fillAmount, 0.25f);
    EXPECT_EQ(dead, 0);
    player->SetHealth(0.f);
    EXPECT_EQ(dead, 1);
    player->SetHealth(-5.f);
    EXPECT_EQ(dead, 2);  // once per change; the listeners take repeats
    EXPECT_FLOAT_EQ(hud.healthImage->fillAmount, 0.f);
}

TEST_F(HUDTest, EnergyBarFollows) {
    player->maxEnergy = 20.f;
    player->SetEnergy(5.f);
    EXPECT_FLOAT_EQ(hud.energyImage->fillAmount, 0.25f);
}

TEST_F(HUDTest, ExperienceBarIsTheFractionOfTheLevelAndFullPastTheTable) {
    record->AddXp(40);  // level 1 needs 100
    EXPECT_FLOAT_EQ(hud.xpBarFill->anchorMax().x, 0.4f);
    EXPECT_FLOAT_EQ(hud.xpBarFill->anchorMax().y, 1.f);

    // Level 20 needs nothing: a full bar, not a division by zero.
    record->level = 19;
    record->currentXp = 6899;
    record->AddXp(1);
    ASSERT_EQ(record->Level(), 20);
    ASSERT_EQ(record->NeedXpForLevelUp(), 0);
    EXPECT_FLOAT_EQ(hud.xpBarFill->anchorMax().x, 1.f);

    // A surplus beyond the need (one level per gain) keeps the bar full, not wider than its parent.
    record->level = 1;
    record->currentXp = 0;
    record->AddXp(1000);  // level 2 with 900 of 150
    EXPECT_FLOAT_EQ(hud.xpBarFill->anchorMax().x, 1.f);
}

TEST_F(HUDTest, ACountdownOfThreeSecondsEndsWhenZeroShows) {
    std::vector<std::string> shown;
    int win = 0;
    state->Win.Add([&] { ++win; });
    state->StartTimer(3.f, true);
    Step(kDt);  // waits a frame, then shows 0:03
    EXPECT_TRUE(hud.levelTimerText->gameObject()->activeSelf());
    shown.push_back(hud.levelTimerText->text);
    for (int second = 0; second < 3; ++second) {
        Seconds(1.f);
        shown.push_back(hud.levelTimerText->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0:03", "0:02", "0:01", "0:00"}));
    EXPECT_EQ(win, 1);
    EXPECT_EQ(dead, 0);
    Seconds(3.f);
    EXPECT_EQ(win, 1);  // once
}

TEST_F(HUDTest, AFractionalCountdownShowsZeroTwiceAndEndsAfterThreeSeconds) {
    std::vector<std::string> shown;
    state->StartTimer(2.5f, false);
    Step(kDt);
    for (int second = 0; second <= 3; ++second) {
        if (second) Seconds(1.f);
        shown.push_back(hud.levelTimerText->text);
        EXPECT_EQ(dead, second == 3 ? 1 : 0) << second;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"0:02", "0:01", "0:00", "0:00"}));
}

TEST_F(HUDTest, PausingStopsTheCountdownAndANewOneReplacesIt) {
    state->StartTimer(2.f, false);
    Step(kDt);
    Time::timeScale = 0.f;
    Seconds(5.f);
    EXPECT_EQ(hud.levelTimerText->text, "0:02");
    EXPECT_EQ(dead, 0);
    Time::timeScale = 1.f;
    Seconds(1.f);
    EXPECT_EQ(hud.levelTimerText->text, "0:01");

    state->StartTimer(10.f, false);  // a new quest's timer: the old one must not kill the player
    Seconds(3.f);
    EXPECT_EQ(dead, 0);
    EXPECT_EQ(hud.levelTimerText->text, "0:08");
}

// A timed quest always ends: a countdown waits for a HUD that is off and holds while it is off.
TEST_F(HUDTest, TheCountdownRunsOnlyWhileTheHudIsOnAndAlwaysEnds) {
    struct Case {
        const char* what;
        bool component;  // the component itself, or the object it is on
    };
    for (const Case& c : {Case{"component", true}, Case{"object", false}}) {
        SCOPED_TRACE(c.what);
        auto set = [&](bool on) {
            c.component ? hud.hud->SetEnabled(on) : hud.hud->gameObject()->SetActive(on);
        };
        dead = 0;

        set(false);
        state->StartTimer(2.f, false);  // started on a HUD that is off
        Seconds(5.f);
        EXPECT_EQ(dead, 0);
        set(true);
        Step(kDt);
        EXPECT_EQ(hud.levelTimerText->text, "0:02");  // the whole time, from switching on
        Seconds(2.f);
        EXPECT_EQ(hud.levelTimerText->text, "0:00");
        EXPECT_EQ(dead, 1);

        dead = 0;
        state->StartTimer(3.f, false);
        Step(kDt);
        Seconds(1.5f);  // half way through the second second
        EXPECT_EQ(hud.levelTimerText->text, "0:02");
        set(false);
        Seconds(5.f);
        EXPECT_EQ(dead, 0);
        set(true);  // goes on with the half second left of 0:02, then 0:01 and 0:00
        Seconds(1.25f);
        EXPECT_EQ(hud.levelTimerText->text, "0:01");
        EXPECT_EQ(dead, 0);
        Seconds(0.25f);
        EXPECT_EQ(hud.levelTimerText->text, "0:00");
        EXPECT_EQ(dead, 1);
        Seconds(3.f);
        EXPECT_EQ(dead, 1);
    }
}

TEST_F(HUDTest, ADisabledHudFollowsNothingAndPicksUpAgainWhenEnabled) {
    state->StartTimer(2.f, false);
    Step(kDt);
    hud.hud->SetEnabled(false);
    money().SetMoney(7);
    player->SetHealth(-1.f);
    record->AddXp(50);
    Seconds(4.f);
    EXPECT_EQ(hud.coinsText->text, "0");
    EXPECT_EQ(dead, 0);  // neither the health check nor the stopped countdown
    EXPECT_FLOAT_EQ(hud.xpBarFill->anchorMax().x, 0.f);

    hud.hud->SetEnabled(true);
    EXPECT_FLOAT_EQ(hud.xpBarFill->anchorMax().x, 0.5f);
    money().SetMoney(8);
    EXPECT_EQ(hud.coinsText->text, "8");
    record->AddXp(10);
    EXPECT_FLOAT_EQ(hud.xpBarFill->anchorMax().x, 0.6f);
}

}  // namespace
}  // namespace hudtest
