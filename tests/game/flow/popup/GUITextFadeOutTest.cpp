/*
 * Checks how GUITextFadeOut shows a message panel, fades its text and hides the panel again. Write
 * follows game time and so stops at time scale 0, whereas WriteRealtime holds the text first and
 * runs on regardless. The tests step fixed frames and look just before and just after each
 * expected end.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "game/flow/popup/GUITextFadeOut.h"

using namespace engine;
using Mossgrove::Game::GUITextFadeOut;

namespace {

class FadeOut : public enginetest::EngineTest {
protected:
    static constexpr float kDt = 0.02f;

    FadeOut() {
        auto* canvas = DefaultControls::CreateCanvas();
        panel = DefaultControls::CreateUIObject("Message", canvas->transform());
        text = DefaultControls::CreateText(panel->transform(), "Text", "");
        fade = canvas->AddComponent<GUITextFadeOut>();
        fade->textUI = text;
        fade->objectToFade = panel;
        // Hidden from the start, so a panel found active was shown by the call under test.
        panel->SetActive(false);
        Step(kDt);
    }
    ~FadeOut() override { Time::timeScale = 1.f; }
    // Rounds to the nearest whole frame, since a float quotient may fall just short: 1.9 s at 0.02
    // s is 95 frames, not 94.
    void Seconds(float s) { engine_.StepFrames(static_cast<int>(s / kDt + 0.5f), kDt); }

    GameObject* panel = nullptr;
    Text* text = nullptr;
    GUITextFadeOut* fade = nullptr;
};

TEST_F(FadeOut, AMessageFadesOverFourSecondsOfGameTime) {
    text->color.a = 0.2f;  // left over from an earlier message
    fade->Write("Quest complete");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(text->text, "Quest complete");
    EXPECT_FLOAT_EQ(text->color.a, 1.f);
    Seconds(2.f);
    // Halfway through 4 s. One frame is worth 0.005 of alpha, so the tolerance allows about six
    // frames.
    EXPECT_NEAR(text->color.a, 0.5f, 0.03f);
    Seconds(1.9f);
    EXPECT_TRUE(panel->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(FadeOut, AGameTimeFadeStandsStillWhilePaused) {
    fade->Write("Hello");
    Seconds(1.f);
    const float alpha = text->color.a;
    Time::timeScale = 0.f;
    Seconds(10.f);
    EXPECT_FLOAT_EQ(text->color.a, alpha);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(FadeOut, ASecondMessageRestartsTheFade) {
    fade->Write("First");
    Seconds(1.f);
    fade->Write("Second");
    EXPECT_EQ(text->text, "Second");
    EXPECT_FLOAT_EQ(text->color.a, 1.f);
    Seconds(3.5f);  // 4.5 s after the first: it would be gone
    EXPECT_TRUE(panel->activeSelf());
    // 4.1 s after the second message, just past its own four seconds.
    Seconds(0.6f);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(FadeOut, ARealTimeMessageHoldsThenFadesEvenWhilePaused) {
    Time::timeScale = 0.f;
    fade->WriteRealtime("Paused");
    Seconds(3.9f);
    EXPECT_FLOAT_EQ(text->color.a, 1.f);  // fully visible for 4 s
    // Now 6.5 s in, 2.5 s past the hold and half faded. With the panel still up at 8.8 s and gone
    // by 9.1 s, the fade itself takes about 5 s.
    Seconds(2.6f);
    EXPECT_NEAR(text->color.a, 0.5f, 0.03f);
    Seconds(2.3f);
    EXPECT_TRUE(panel->activeSelf());
    Seconds(0.3f);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(FadeOut, ResetHidesAtOnce) {
    fade->WriteRealtime("Bye");
    fade->Reset();
    EXPECT_FALSE(panel->activeSelf());
    // A reset must not block later messages.
    fade->Write("Again");
    EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
