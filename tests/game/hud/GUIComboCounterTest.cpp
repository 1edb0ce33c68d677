/*
 * Checks how score awards become combos and what the HUD shows for them. An award enters through
 * GameState, the combo counter multiplies it by the current count, and the new total comes back
 * through LevelScoresChanged and the score text. Each award also restarts two clocks: a fade of
 * about one second on the combo display, and the 3 s cooldown after which the display is hidden
 * and the count starts over. Tests of the fade and colour use 0.01 s frames, the others the
 * fixture's 0.25 s.
 */
#include <gtest/gtest.h>

#include "HudFixture.h"

using namespace engine;

namespace hudtest {
namespace {

class ComboTest : public FlowTest {
protected:
    void SetUp() override {
        MakeScene(3.f);
        combo = hud.combo;
        // Added after the scene has run its first frame, so the list holds only the totals caused
        // by the test's own awards.
        state->LevelScoresChanged.Add([this](int s) { levelScores.push_back(s); });
    }
    Mossgrove::Game::GUIComboCounter* combo = nullptr;
    std::vector<int> levelScores;
};

TEST_F(ComboTest, TheFirstFrameShowsTheScoreAndHidesTheCombo) {
    EXPECT_EQ(combo->ComboCount(), 0);
    EXPECT_EQ(hud.totalScores->text, "0");
    EXPECT_EQ(hud.comboText->text, "");
    EXPECT_FALSE(hud.comboHitDisplay->activeSelf());
}

TEST_F(ComboTest, AwardsWithinTheCooldownMultiplyByAGrowingCount) {
    std::vector<int> counts;
    for (int coin = 0; coin < 3; ++coin) {
        if (coin) Seconds(1.f);
        state->AddScores(5);
        counts.push_back(combo->ComboCount());
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    // Running totals, not single awards: 5 x 1 = 5, then 5 x 2 more makes 15, then 5 x 3 more
    // makes 30.
    EXPECT_EQ(levelScores, (std::vector<int>{5, 15, 30}));
    EXPECT_EQ(state->Scores(), 30);
    EXPECT_EQ(hud.totalScores->text, "30");
    EXPECT_EQ(hud.comboText->text, "3");
    EXPECT_TRUE(hud.comboHitDisplay->activeSelf());
}

TEST_F(ComboTest, AnAwardPastTheCooldownStartsOver) {
    state->scoresMultilplier = 2.f;
    state->AddScores(5);  // 10
    // Twelve frames of 0.25 s add up to exactly 3 s in binary, which lets the test sit right on
    // the limit. One frame more, 3.25 s, is already too late.
    Seconds(3.f);
    state->AddScores(5);  // exactly 3 s later: still a combo
    EXPECT_EQ(combo->ComboCount(), 2);
    Seconds(3.25f);
    state->AddScores(5);
    EXPECT_EQ(combo->ComboCount(), 1);
    // Base 5 times multiplier 2 times count: 10 for count 1, 20 for count 2, and 10 again once the
    // count has restarted.
    EXPECT_EQ(state->Scores(), 10 + 20 + 10);
}

TEST_F(ComboTest, TheComboFadesOverASecondAndHidesAfterTheCooldown) {
    const float dt = 0.01f;  // the fade steps every 0.05 s
    state->AddScores(5);
    EXPECT_FLOAT_EQ(hud.comboText->color.a, 1.f);
    EXPECT_FLOAT_EQ(hud.comboHitImage->color.a, 1.f);
    Seconds(0.5f, dt);
    // The alpha moves in steps of 0.05 s, so at half a second it may be a step or two away from
    // 0.5; the tolerance covers that.
    EXPECT_NEAR(hud.comboText->color.a, 0.5f, 0.12f);
    EXPECT_NEAR(hud.comboTextStatic->color.a, hud.comboText->color.a, 1e-6f);
    EXPECT_NEAR(hud.comboHitImage->color.a, hud.comboText->color.a, 1e-6f);
    Seconds(0.75f, dt);
    EXPECT_FLOAT_EQ(hud.comboText->color.a, 0.f);
    EXPECT_TRUE(hud.comboHitDisplay->activeSelf());  // transparent until the cool-down is over
    // Brings the time since the award to 3.75 s, past the 3 s cooldown.
    Seconds(2.5f, dt);
    EXPECT_FALSE(hud.comboHitDisplay->activeSelf());

    state->AddScores(5);
    EXPECT_TRUE(hud.comboHitDisplay->activeSelf());
    EXPECT_FLOAT_EQ(hud.comboText->color.a, 1.f);
}

TEST_F(ComboTest, AnotherAwardRestartsTheFadeAtFullOpacity) {
    const float dt = 0.01f;
    state->AddScores(5);
    Seconds(2.5f, dt);
    state->AddScores(5);
    EXPECT_FLOAT_EQ(hud.comboText->color.a, 1.f);
    // Now 4.5 s after the first award but only 2 s after the second, so a hide still counting from
    // the first would show up here.
    Seconds(2.f, dt);
    EXPECT_TRUE(hud.comboHitDisplay->activeSelf());  // the first fade would have hidden it by now
}

TEST_F(ComboTest, TheScoreTextFlashesGreenAndReturnsToItsFirstColour) {
    Seconds(1.f);  // past the first frame's flash
    // Read only once the opening flash has ended; a colour taken during it would be partly green
    // and spoil every comparison below.
    const Color start = hud.totalScores->color;
    ASSERT_GT(start.r, 0.5f);  // far enough from green to see the flash
    // Linear in game time: 0.4 s to green, then 0.2 s back (short frames, so the turn is sharp).
    const float dt = 0.01f;
    auto expect = [&](Color from, Color to, float t) {
        const Color c = hud.totalScores->color;
        EXPECT_NEAR(c.r, from.r + (to.r - from.r) * t, 0.03f);
        EXPECT_NEAR(c.g, from.g + (to.g - from.g) * t, 0.03f);
        EXPECT_NEAR(c.b, from.b + (to.b - from.b) * t, 0.03f);
    };
    state->AddScores(5);
    Seconds(0.25f, dt);
    // Linear progress: 0.25 of 0.4 s is 62.5 % of the way to green. After 0.5 s in total, 0.1 of
    // the 0.2 s return has passed, so the colour is halfway back.
    expect(start, Color::green(), 0.25f / 0.4f);
    Seconds(0.25f, dt);  // green at 0.4 s, then 0.1 s of the way back
    expect(Color::green(), start, 0.1f / 0.2f);
    Seconds(1.f);
    EXPECT_EQ(hud.totalScores->color, start);
}

TEST_F(ComboTest, ADestroyedCounterNoLongerCounts) {
    Destroy(combo);
    // Lets the removal take effect before the award; combo must not be used from here on.
    Step(kDt);
    state->AddScores(5);
    // The total stays at zero because the counter is what turns an award into score; GameState
    // alone does not add it.
    EXPECT_EQ(state->Scores(), 0);
}

}  // namespace
}  // namespace hudtest
