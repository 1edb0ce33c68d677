// Reward windows count the figures up a unit a frame with a coin sound each, and stop when closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/prize/PrizeWindowWithExp.h"

using namespace engine;
using Mossgrove::Prize::PrizeWindow;
using Mossgrove::Prize::PrizeWindowWithExp;

namespace {

// Builds either window type with its labels, button and coin sound, and counts the coin sounds
// that the audio system reports.
class PrizeWindowTest : public enginetest::EngineTest {
protected:
    PrizeWindowTest() {
        engine_.GetSubsystem<AudioSystem>().soundPlayed.Add(
            [this](const std::string& name, float, float) { sounds += name == "coin"; });
    }
    template <class W>
    W* Make() {
        // W may be the plain window or the one with experience; the fields that only the latter
        // has are left for the test to fill in.
        auto* go = GameObject::Create("Prize Window");
        auto* w = go->AddComponent<W>();
        auto label = [&](const char* name) {
            auto* t = GameObject::Create(name)->AddComponent<Text>();
            t->gameObject()->transform()->SetParent(go->transform());
            return t;
        };
        w->currentCoinsText.Reset(label("Coins"));
        w->rewardCoins.Reset(label("Reward"));
        w->closeButton.Reset(GameObject::Create("Close")->AddComponent<Button>());
        auto* sound = go->AddComponent<AudioSource>();
        // The listener in the constructor compares names, so this clip has to be the one called
        // "coin" for a sound to count.
        sound->clip = ClipLibrary::Synthesized().Get("coin");
        w->coinSound.Reset(sound);
        return w;
    }
    // The figure after each of n frames.
    std::vector<std::string> Frames(Text* text, int n) {
        std::vector<std::string> shown;
        for (int i = 0; i < n; ++i) {
            Step();
            shown.push_back(text->text);
        }
        return shown;
    }
    int sounds = 0;
};

TEST_F(PrizeWindowTest, FiveCoinsFromAHundredCountOverSixFramesWithSixSounds) {
    PrizeWindow* w = Make<PrizeWindow>();
    w->Init(5, 100);
    EXPECT_EQ(w->currentCoinsText->text, "100");
    EXPECT_EQ(w->rewardCoins->text, "5");
    // The first frame shows the starting figure and already sounds, so 5 coins take 5 + 1 = 6
    // frames. The frames after that repeat 105 in silence.
    EXPECT_EQ(Frames(w->currentCoinsText.get(), 8),
              (std::vector<std::string>{"100", "101", "102", "103", "104", "105", "105", "105"}));
    EXPECT_EQ(sounds, 6);
}

TEST_F(PrizeWindowTest, ClosingMidwayStopsTheCountAndRemovesTheWindow) {
    PrizeWindow* w = Make<PrizeWindow>();
    // The raw pointer dangles once the window is destroyed, while the Ref turns null and can still
    // be asked.
    Ref<PrizeWindow> ref(w);
    Text* coins = w->currentCoinsText.get();
    w->Init(50, 0);
    StepFrames(3);
    w->closeButton->onClick.Invoke();
    // The extra frames let the removal finish and would reveal a count that kept running: the
    // total stays at the 3 sounds made before closing.
    StepFrames(5);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(sounds, 3);
    (void)coins;
}

TEST_F(PrizeWindowTest, AHiddenWindowStopsCounting) {
    PrizeWindow* w = Make<PrizeWindow>();
    w->Init(10, 0);
    StepFrames(2);
    w->gameObject()->SetActive(false);
    // Showing the window again does not resume the count. The 20 frames that follow would be
    // enough to finish all 10 coins.
    w->gameObject()->SetActive(true);
    StepFrames(20);
    EXPECT_LT(sounds, 4);
    EXPECT_NE(w->currentCoinsText->text, "10");
}

TEST_F(PrizeWindowTest, WithExperienceTheCoinsCountFirstThenTheExperience) {
    auto* w = Make<PrizeWindowWithExp>();
    auto* xp = GameObject::Create("Xp")->AddComponent<Text>();
    xp->transform()->SetParent(w->transform());
    auto* xpReward = GameObject::Create("Xp Reward")->AddComponent<Text>();
    w->currentExpText.Reset(xp);
    w->rewardExp.Reset(xpReward);
    w->Init(2, 10, 3, 40);
    EXPECT_EQ(xp->text, "40");
    EXPECT_EQ(xpReward->text, "3");
    std::vector<std::string> both;
    for (int i = 0; i < 9; ++i) {
        Step();
        both.push_back(w->currentCoinsText->text + "/" + xp->text);
    }
    // The coins take 3 frames (10, 11, 12) and the experience 4 (40 to 43), which makes 7 sounds.
    // "12/40" appears twice because the experience count also spends its first frame on the
    // starting figure.
    EXPECT_EQ(both, (std::vector<std::string>{"10/40", "11/40", "12/40", "12/40", "12/41", "12/42", "12/43",
                                              "12/43", "12/43"}));
    EXPECT_EQ(sounds, 7);
}

}  // namespace
