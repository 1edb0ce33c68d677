// The ad pieces on their own: the break before an interstitial, the house cards, the reward
// buttons and their pulse, over the real house network and the main-thread dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "TempDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ad/AdBreakScreen.h"
#include "game/ad/AdController.h"
#include "game/ad/AdPrefabs.h"
#include "game/ad/ButtonInterractibleAnimation.h"
#include "game/ad/HouseAdCards.h"
#include "game/ad/InterstitialsSetting.h"
#include "game/ad/MediationAdTest.h"
#include "game/ad/RewardVideoButton.h"
#include "game/flow/GameState.h"

using namespace engine;
using namespace Mossgrove::Ad;
using Mossgrove::Game::GameState;

namespace {

class AdTest : public enginetest::EngineTest {
protected:
    static constexpr float kDt = 0.1f;

    AdTest() : dir("mossgrove-ad") {
        Application::SetDataPath(dir.path.string());
        PlayerPrefs::Reload();
        Time::timeScale = 1.f;
        AdPrefabs::EnsureServices();
        parts = AdPrefabs::Build();
        AdController::Reported.AddOwned(
            this, [this](const std::string& k, const std::string& r) { reported.push_back(k + " " + r); });
        Step(kDt);  // the controller starts the network
    }
    ~AdTest() override {
        AdController::Reported.RemoveAll(this);
        Time::timeScale = 1.f;
        Application::SetDataPath("");
        PlayerPrefs::Reload();
    }
    void Seconds(float s) { StepFrames(static_cast<int>(s / kDt + 0.5f), kDt); }
    GameState* MakeState() {
        auto* go = GameObject::Create("GameState");
        go->SetActive(false);
        auto* state = go->AddComponent<GameState>();
        state->adBreak.Reset(parts.adBreak);
        go->SetActive(true);
        return state;
    }
    RewardVideoButton* RewardButton(const std::string& name, int* paid) {
        Button* b = DefaultControls::CreateButton(canvas->transform(), name, "", {200.f, 60.f});
        auto* r = b->gameObject()->AddComponent<RewardVideoButton>();
        r->SetReward([paid] { ++*paid; }, 60);
        return r;
    }

    enginetest::TempDir dir;
    AdPrefabs::Parts parts;
    GameObject* canvas = DefaultControls::CreateCanvas();
    std::vector<std::string> reported;
};

// The break freezes the game for 3 × 0.9 s of real time whatever the scale was, gives that scale
// back and only then asks for the ad, once.
TEST_F(AdTest, ABreakCountsDownInRealTimeAndRestoresTheScaleItFound) {
    for (float before : {1.f, 0.f}) {
        Time::timeScale = before;
        int asked = 0;
        float scaleWhenAsked = -1.f;
        ASSERT_TRUE(parts.adBreak->Show([&] {
            ++asked;
            scaleWhenAsked = Time::timeScale;
        }));
        EXPECT_FALSE(parts.adBreak->Show([&] { ++asked; })) << "one break at a time";
        EXPECT_TRUE(parts.adBreak->window->activeSelf());
        EXPECT_EQ(Time::timeScale, 0.f);
        // Real seconds into the break at which each text first showed and the ad was asked for.
        constexpr float dt = 1.f / 64.f;
        std::vector<std::pair<std::string, float>> changes{{parts.adBreak->countdownText->text, 0.f}};
        float askedAt = -1.f;
        for (int i = 1; i <= 64 * 4; ++i) {
            Step(dt);
            EXPECT_EQ(Time::timeScale, asked ? before : 0.f);
            if (parts.adBreak->countdownText->text != changes.back().first)
                changes.emplace_back(parts.adBreak->countdownText->text, i * dt);
            if (asked && askedAt < 0.f) askedAt = i * dt;
        }
        ASSERT_EQ(changes.size(), 3u);
        EXPECT_EQ(changes[0].first, "...");
        EXPECT_EQ(changes[1].first, "..");
        EXPECT_NEAR(changes[1].second, 0.9f, 2 * dt);
        EXPECT_EQ(changes[2].first, ".");
        EXPECT_NEAR(changes[2].second, 1.8f, 2 * dt);
        EXPECT_NEAR(askedAt, 2.7f, 3 * dt);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(scaleWhenAsked, before);
        EXPECT_EQ(Time::timeScale, before);
        EXPECT_FALSE(parts.adBreak->window->activeSelf());
    }
}

// A pausing window closed during the break resumes the game: that is the scale the break gives
// back, not the frozen one it found (which left the game stopped with no window up).
TEST_F(AdTest, AWindowClosedDuringTheBreakLetsTheGameRunAfterIt) {
    Time::timeScale = 0.f;  // a window holds the game
    ASSERT_TRUE(parts.adBreak->Show(nullptr));
    Step(0.5f);
    Time::timeScale = 1.f;  // the window closes and resumes
    Step(1.f / 60.f);
    EXPECT_EQ(Time::timeScale, 0.f) << "frozen until the break ends";
    for (int i = 0; i < 60 * 3; ++i) Step(1.f / 60.f);
    EXPECT_FALSE(parts.adBreak->running());
    EXPECT_EQ(Time::timeScale, 1.f);
}

TEST_F(AdTest, TheInterstitialEntryPointBreaksOnlyForALoadedAdTheInterstitialsSettingAllows) {
    GameState* state = MakeState();
    auto* ad = AdController::Instance()->ad.get();
    ASSERT_NE(ad, nullptr);

    // Nothing loaded (the card just shown is loading again): no break, the game runs on.
    ad->SetPresenter(nullptr);
    state->ShowInterstitialMobileAd();
    EXPECT_FALSE(parts.adBreak->running());
    EXPECT_EQ(Time::timeScale, 1.f);
    ad->SetPresenter(parts.cards);

    InterstitialsSetting::SetEnabled(false);
    PlayerPrefs::Reload();
    EXPECT_FALSE(InterstitialsSetting::Enabled()) << "stored";
    state->ShowInterstitialMobileAd();
    AdController::Instance()->ShowInterstitial();
    EXPECT_FALSE(parts.adBreak->running());
    EXPECT_FALSE(parts.cards->open());
    EXPECT_EQ(reported, (std::vector<std::string>{"interstitial suppressed", "interstitial suppressed"}));

    InterstitialsSetting::SetEnabled(true);
    reported.clear();
    state->ShowInterstitialMobileAd();
    EXPECT_TRUE(parts.adBreak->running());
    Seconds(2.8f);
    ASSERT_TRUE(parts.cards->open());
    EXPECT_TRUE(parts.cards->interstitialCard->activeSelf());
    EXPECT_FALSE(parts.cards->tipText->text.empty());
    EXPECT_EQ(Time::timeScale, 0.f) << "the card holds the game";
    EXPECT_FALSE(parts.cards->closeButton->interactable);
    parts.cards->Close();
    EXPECT_TRUE(parts.cards->open()) << "closable only after 2 s";
    Seconds(2.f);
    EXPECT_TRUE(parts.cards->closeButton->interactable);
    parts.cards->Close();
    EXPECT_FALSE(parts.cards->open());
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_EQ(reported, (std::vector<std::string>{"interstitial shown", "interstitial finished"}));
}

// Both buttons hear every watched video, which arrives from the network's thread through the
// dispatcher; only the one that asked pays, once, and a skipped video pays nothing.
TEST_F(AdTest, OnlyTheAskingRewardButtonPaysOnceAndASkippedVideoPaysNothing) {
    int paidA = 0, paidB = 0;
    RewardVideoButton* a = RewardButton("A", &paidA);
    RewardButton("B", &paidB);
    Step(kDt);
    EXPECT_EQ(a->GetComponentInChildren<Text>(true)->text, "Get 60");
    ASSERT_TRUE(a->button->interactable);

    a->button->onClick.Invoke();
    ASSERT_TRUE(parts.cards->open());
    EXPECT_EQ(Time::timeScale, 0.f);
    Seconds(2.5f);
    EXPECT_NEAR(parts.cards->progressBar->fillAmount, 0.5f, 0.01f);
    EXPECT_EQ(parts.cards->countdownText->text, "Reward in 3 s");
    Seconds(2.6f);
    EXPECT_FALSE(parts.cards->open());
    AdController::Instance()->ad->network().Flush();
    Seconds(0.3f);
    EXPECT_EQ(paidA, 1);
    EXPECT_EQ(paidB, 0);
    EXPECT_EQ(Time::timeScale, 1.f);

    Seconds(2.f);  // the next video loads
    ASSERT_TRUE(a->button->interactable);
    a->button->onClick.Invoke();
    Seconds(1.f);
    parts.cards->Skip();
    AdController::Instance()->ad->network().Flush();
    Seconds(1.f);
    EXPECT_EQ(paidA, 1) << "skipped";
    EXPECT_EQ(paidB, 0);
    EXPECT_EQ(reported, (std::vector<std::string>{"rewarded shown", "rewarded finished", "rewarded shown",
                                                  "rewarded skipped"}));
}

TEST_F(AdTest, AButtonPulsesOnceWhenItBecomesInteractable) {
    Button* b = DefaultControls::CreateButton(canvas->transform(), "Reward", "", {200.f, 60.f});
    b->interactable = false;
    auto* pulse = b->gameObject()->AddComponent<ButtonInterractibleAnimation>();
    Seconds(1.f);
    EXPECT_FALSE(pulse->pulsing());
    b->interactable = true;
    Step(kDt);
    Step(kDt);
    Step(kDt);
    EXPECT_TRUE(pulse->pulsing());
    EXPECT_NEAR(b->transform()->localScale().x, 1.2f, 1e-4f) << "the top of the pulse at 0.3 s";
    Seconds(0.4f);
    EXPECT_FALSE(pulse->pulsing());
    EXPECT_EQ(b->transform()->localScale().x, 1.f);
    Seconds(1.f);
    EXPECT_FALSE(pulse->pulsing()) << "staying interactable does not pulse again";
}

// A development build breaks even with nothing loaded, keeps reward buttons pressable, and has a
// diagnostics panel that tells whether each kind was loaded before showing it.
TEST_F(AdTest, ADevelopmentBuildShowsTheBreakAnywayAndTheDiagnosticsTellWhatWasLoaded) {
    ApplicationConfig dev;
    dev.developmentBuild = true;
    Application::Configure(dev);
    Application::SetDataPath(dir.path.string());
    GameState* state = MakeState();
    MediationAd* ad = AdController::Instance()->ad.get();
    ad->SetPresenter(nullptr);  // nothing can be loaded
    int paid = 0;
    RewardVideoButton* reward = RewardButton("Reward", &paid);
    Step(kDt);
    EXPECT_TRUE(reward->button->interactable);
    state->ShowInterstitialMobileAd();
    EXPECT_TRUE(parts.adBreak->running());
    Seconds(3.f);
    EXPECT_FALSE(parts.cards->open()) << "nothing was loaded to show";
    EXPECT_EQ(Time::timeScale, 1.f);

    ad->SetPresenter(parts.cards);
    GameObject* panel = AdPrefabs::BuildDiagnostics(canvas->transform(), nullptr);
    auto* test = panel->GetComponent<MediationAdTest>();
    panel->SetActive(true);  // opened from the settings
    Step(kDt);
    test->interstitialButton->onClick.Invoke();
    EXPECT_EQ(test->interstitialButton->GetComponentInChildren<Text>(true)->text,
              "Interstitial Loaded: True");
    EXPECT_TRUE(parts.cards->open());
    Seconds(2.1f);
    parts.cards->Close();
    test->interstitialButton->onClick.Invoke();
    EXPECT_EQ(test->interstitialButton->GetComponentInChildren<Text>(true)->text,
              "Interstitial Loaded: False");
    EXPECT_FALSE(parts.cards->open());
    Application::Configure(ApplicationConfig{});
}

}  // namespace
