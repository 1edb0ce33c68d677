/*
 * Exercises the achievements window over a live game state. Entries go into the registry first,
 * Build then makes the window with its button and runs the first frame, and after that a test
 * raises game events or changes the money and presses the buttons. Rows are rebuilt after a reward
 * is collected and when the window is reopened, so a test calls Row again instead of keeping the
 * old pointer.
 */
#include <string>

#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/achievements/AchievementController.h"
#include "game/achievements/AchievementFixture.h"
#include "game/achievements/AchievementInfo.h"
#include "game/achievements/AchievementPrefabs.h"
#include "game/flow/GameTimeController.h"
#include "game/flow/popup/GUITextFadeOut.h"
#include "game/scenes/UiKit.h"

namespace achievementtest {
namespace {

using Mossgrove::Data::Achievement::AchievementController;
using Mossgrove::Data::Achievement::AchievementInfo;
using Mossgrove::Data::Achievement::AchievementPrefabs;

class AchievementWindowTest : public AchievementTest {
protected:
    // Call it after the achievements are added: its last line runs the frame in which the
    // listeners start, and an entry added later would miss it.
    void Build() {
        time = engine::GameObject::Create("Time")->AddComponent<Mossgrove::Game::GameTimeController>();
        engine::GameObject* hud = Mossgrove::Scenes::UiKit::Canvas("HUD", 10);
        open = Mossgrove::Scenes::UiKit::Button(hud->transform(), "Open", "achievements", {170.f, 50.f});
        parts = AchievementPrefabs::Build(time, open);
        StartLevel();  // the window's controller starts first, as in the game scene
    }
    // The row of an achievement in the open window.
    AchievementInfo* Row(const Achievement& a) {
        // Matched by address and not by name, because Add gives its entries the same name,
        // "ach.test". An empty slot or an object without the component is passed over.
        for (auto& row : parts.controller->achievementElements)
            if (auto* info = row ? row->GetComponent<AchievementInfo>() : nullptr)
                if (info->achievement.get() == &a) return info;
        return nullptr;
    }
    // An unset reference counts as not shown. Only the object's own flag is read, so a hidden
    // parent makes no difference.
    bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

    Mossgrove::Game::GameTimeController* time = nullptr;
    engine::Button* open = nullptr;
    AchievementPrefabs::Parts parts;
};

TEST_F(AchievementWindowTest, AReachedGoalLightsTheBadgeSaysSoAndPulsesTheButton) {
    auto hat = Add("AchievementHatBought", 1);
    Build();
    EXPECT_FALSE(parts.badge->activeSelf());
    // The goal is 1, so this single purchase reaches it, and the badge must light without another
    // frame.
    state->HatBeenBought();
    EXPECT_TRUE(parts.badge->activeSelf());
    EXPECT_EQ(parts.message->textUI->text, engine::Localization::GetTextByKey("NewAchievementOpened"));
    Seconds(0.5f);
    EXPECT_GT(open->transform()->localScale().x, 1.f);
    Seconds(6.f);  // five pulses of a second, then back to its size
    EXPECT_FLOAT_EQ(open->transform()->localScale().x, 1.f);
    state->HatBeenBought();  // past the goal: no second announcement
    // Opening is enough to put the badge out, although the hat's reward is still uncollected.
    parts.controller->Open();
    EXPECT_FALSE(parts.badge->activeSelf());
}

TEST_F(AchievementWindowTest, TheWindowPausesTheGameAndShowsEachRowInItsState) {
    auto counting = Add("AchievementKilled", 5);
    auto ready = Add("AchievementHatBought", 1, 40);
    auto collected = Add("AchievementSkinBought", 1);
    // Progress is set by hand before Build: 2 of 5 still counting, 1 of 1 reached but unpaid, and
    // 1 of 1 already paid.
    counting->achievementVal = 2;
    ready->achievementVal = ready->needAchievementVal;
    ready->completed = true;
    collected->achievementVal = 1;
    collected->completed = collected->acquired = true;
    Build();
    EXPECT_TRUE(parts.badge->activeSelf());  // a reward left from an earlier game still waits

    open->onClick.Invoke();
    EXPECT_TRUE(parts.controller->IsOpen());
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    ASSERT_EQ(parts.controller->achievementElements.size(), 3u);
    AchievementInfo* a = Row(*counting);
    AchievementInfo* b = Row(*ready);
    AchievementInfo* c = Row(*collected);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->currentValuesText->text, "2/5");
    EXPECT_FALSE(Shown(a->checkMark));
    EXPECT_FALSE(Shown(a->rewardGO));
    EXPECT_TRUE(Shown(b->checkMark));
    EXPECT_TRUE(Shown(b->rewardGO));
    EXPECT_EQ(b->rewardText->text, "40");
    EXPECT_FALSE(b->currentValuesText->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(c->checkMark));
    EXPECT_FALSE(Shown(c->rewardGO));

    // Pressing a row that is not ready does nothing.
    a->achieveButton->onClick.Invoke();
    c->achieveButton->onClick.Invoke();
    // Row a is short of its goal and row c was paid earlier, so the money stays at 0.
    EXPECT_EQ(Money().Money(), 0);

    parts.close->onClick.Invoke();
    EXPECT_FALSE(parts.controller->IsOpen());
    EXPECT_EQ(engine::Time::timeScale, 1.f);
}

TEST_F(AchievementWindowTest, CollectingPaysOnceThenTheRowShowsTheCheckMarkOnly) {
    auto ready = Add("AchievementHatBought", 1, 40);
    ready->achievementVal = 1;
    ready->completed = true;
    Build();
    open->onClick.Invoke();
    AchievementInfo* row = Row(*ready);
    ASSERT_NE(row, nullptr);
    engine::Button* button = row->achieveButton.get();
    // The first press pays 40 and the second must add nothing, so the total is 40 and not 80.
    button->onClick.Invoke();
    button->onClick.Invoke();  // a second press before the row is rebuilt
    EXPECT_EQ(Money().Money(), 40);
    EXPECT_TRUE(ready->acquired);
    // 150 frames of 1/60 s give 2.5 s, enough for the pulse to end and the row to be rebuilt.
    engine_.StepFrames(150, 1.f / 60.f);  // the pulse runs on real time, also paused
    row = Row(*ready);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Shown(row->checkMark));
    EXPECT_FALSE(Shown(row->rewardGO));
    row->achieveButton->onClick.Invoke();
    EXPECT_EQ(Money().Money(), 40);
}

TEST_F(AchievementWindowTest, GoldSpentBeforeCollectingShowsTheCountAgainAndNoReward) {
    auto gold = Add("AchievementGoldCount", 300, 60);
    Build();
    Money().SetMoney(320);
    EXPECT_TRUE(parts.badge->activeSelf());
    // The value follows the money down from 320 to 100, so the row reads as unreached although the
    // goal was once met.
    Money().SetMoney(100);  // spent before the window was opened
    open->onClick.Invoke();
    AchievementInfo* row = Row(*gold);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->currentValuesText->text, "100/300");
    EXPECT_FALSE(Shown(row->rewardGO));
    EXPECT_FALSE(Shown(row->checkMark));
    row->achieveButton->onClick.Invoke();
    EXPECT_EQ(Money().Money(), 100);

    // Back over the goal while the window is up: it rebuilds when reopened, ready again.
    Money().SetMoney(300);
    parts.close->onClick.Invoke();
    open->onClick.Invoke();
    row = Row(*gold);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Shown(row->rewardGO));
    row->achieveButton->onClick.Invoke();
    // The 300 held plus the reward of 60.
    EXPECT_EQ(Money().Money(), 360);
}

}  // namespace
}  // namespace achievementtest
