// The level-start interstitial in the real game scene, from a fresh install to the next start.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ads/MediationAd.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "game/ad/AdBreakScreen.h"
#include "game/ad/HouseAdCards.h"
#include "game/ad/InterstitialsSetting.h"
#include "game/ad/InterstitialsSettingRow.h"
#include "game/ad/SettingRevokeConsentOnMobile.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/flow/GameState.h"
#include "game/scenes/SceneFixture.h"
#include "game/trace/TraceRecorder.h"
#include "game/tutorial/TouchControlsRow.h"

using namespace engine;
using Mossgrove::Game::GameState;
using Mossgrove::Scenes::GameScenes;
using Mossgrove::Trace::TraceRecorder;

namespace {

class AdSceneTest : public SceneFixture {
protected:
    ~AdSceneTest() override {
        TraceRecorder::Close();
        GameState::firstRunInProgress = false;
    }
    Mossgrove::Ad::AdBreakScreen* Break() const {
        GameState* g = GameState::instance.get();
        return g ? g->adBreak.get() : nullptr;
    }
    // The player quits and starts the game again: what was saved is read back, a new run begins.
    void Restart() {
        ASSERT_TRUE(Mossgrove::Data::GameData::Instance()->saveData->Save());
        GameState::firstRunInProgress = false;
    }
    std::vector<std::string> AdLines() {
        TraceRecorder::Close();
        std::vector<std::string> out;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            const auto j = nlohmann::json::parse(line);
            if (j["event"] == "ad")
                out.push_back(j["kind"].get<std::string>() + " " + j["result"].get<std::string>());
        }
        return out;
    }
};

TEST_F(AdSceneTest, TheFirstRunHasNoAdBreakAndTheNextStartBeginsWithOne) {
    ASSERT_TRUE(TraceRecorder::Open((dir / "trace.jsonl").string()));
    Open(GameScenes::GAME, 5);
    ASSERT_NE(Break(), nullptr);
    Seconds(1.f);
    EXPECT_FALSE(Break()->running()) << "a new player starts in peace";
    Open(GameScenes::GAME, 5);
    EXPECT_FALSE(Break()->running()) << "nor after a restart in the same first run";

    Restart();
    Open(GameScenes::GAME, 3);
    ASSERT_TRUE(Break()->running());
    EXPECT_EQ(Time::timeScale, 0.f);
    Seconds(2.8f);
    auto* cards = FindObjectOfType<Mossgrove::Ad::HouseAdCards>();
    ASSERT_NE(cards, nullptr);
    ASSERT_TRUE(cards->open());
    Seconds(2.1f);
    Click(cards->closeButton.get());
    EXPECT_FALSE(cards->open());
    EXPECT_EQ(Time::timeScale, 1.f);

    Mossgrove::Ad::InterstitialsSetting::SetEnabled(false);
    Open(GameScenes::GAME, 5);
    EXPECT_FALSE(Break()->running()) << "switched off";
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_EQ(AdLines(), (std::vector<std::string>{"interstitial shown", "interstitial finished",
                                                   "interstitial suppressed"}));
}

// Escape over the advertisement card belongs to the card: it closes it once it may be closed and
// never opens the pause window under it (the card's ending would set the game running under it),
// nor does it during the count before the card.
TEST_F(AdSceneTest, EscapeClosesTheCardOnceItMayAndOpensNoPauseUnderIt) {
    Open(GameScenes::GAME, 5);
    Restart();
    Open(GameScenes::GAME, 3);
    ASSERT_TRUE(Break()->running());
    auto pauseShown = [] {
        GameObject* w = GameObject::Find("Pause Window");
        return w && w->activeInHierarchy();
    };
    Tap(KeyCode::Escape);
    EXPECT_FALSE(pauseShown()) << "nor during the count before the card";
    Seconds(2.8f);
    auto* cards = FindObjectOfType<Mossgrove::Ad::HouseAdCards>();
    ASSERT_TRUE(cards && cards->open());
    Tap(KeyCode::Escape);
    EXPECT_TRUE(cards->open()) << "too early to close";
    EXPECT_FALSE(pauseShown());
    Seconds(2.1f);
    Tap(KeyCode::Escape);
    EXPECT_FALSE(cards->open());
    EXPECT_FALSE(pauseShown());
    EXPECT_EQ(Time::timeScale, 1.f);
    Tap(KeyCode::Escape);
    EXPECT_TRUE(pauseShown()) << "with the card gone Esc pauses again";
}

// The settings window of the menu: the consent row offers a revoke only while consent is given,
// and the interstitials row switches the stored setting.
TEST_F(AdSceneTest, TheSettingsShowTheConsentAndSwitchInterstitials) {
    Open(GameScenes::MENU, 5);
    auto* consent = FindObjectOfType<Mossgrove::Ad::SettingRevokeConsentOnMobile>(true);
    auto* row = FindObjectOfType<Mossgrove::Ad::InterstitialsSettingRow>(true);
    ASSERT_NE(consent, nullptr);
    ASSERT_NE(row, nullptr);
    consent->gameObject()->transform()->parent()->gameObject()->SetActive(true);  // open the window
    Step();
    EXPECT_EQ(consent->status->text, "Ad consent: not needed");
    EXPECT_FALSE(consent->revokeConsent->gameObject()->activeSelf());
    EXPECT_FALSE(consent->statusRestartApp->activeSelf());

    MediationAd::Instance()->Consent().Grant();
    EXPECT_EQ(consent->status->text, "Ad consent: given");
    ASSERT_TRUE(consent->revokeConsent->gameObject()->activeSelf());
    Click(consent->revokeConsent.get());
    EXPECT_EQ(consent->status->text, "Ad consent: needed");
    EXPECT_FALSE(consent->revokeConsent->gameObject()->activeSelf());
    EXPECT_TRUE(consent->statusRestartApp->activeSelf());

    // A language chosen in the open window reaches the status and the touch row at once.
    auto* touch = FindObjectOfType<Mossgrove::Game::TouchControlsRow>(true);
    ASSERT_NE(touch, nullptr);
    ASSERT_TRUE(Localization::SetLanguage("ru", false));
    EXPECT_EQ(consent->status->text, Localization::GetTextByKey("Settings_ConsentStatus") + " " +
                                         Localization::GetTextByKey("Settings_Consent_Required"));
    EXPECT_EQ(touch->textCurrentState->text, Localization::GetTextByKey("Off"));
    EXPECT_NE(touch->textCurrentState->text, "Off");
    ASSERT_TRUE(Localization::SetLanguage("en", false));

    EXPECT_EQ(row->textCurrentState->text, "On");
    Click(row->moveRightButton.get());
    EXPECT_EQ(row->textCurrentState->text, "Off");
    PlayerPrefs::Reload();
    EXPECT_FALSE(Mossgrove::Ad::InterstitialsSetting::Enabled());
    Click(row->moveLeftButton.get());
    EXPECT_TRUE(Mossgrove::Ad::InterstitialsSetting::Enabled());
}

}  // namespace
