/*
 * Connects the game's requests for ads to the ad network. Awake puts a static hook into GameState,
 * and a call to it passes the player's setting, then the ad break, then ShowInterstitial. Start
 * sets the main-thread hand-off, initialises the network and subscribes to its watched event,
 * which Watched relays to the game. OnDestroy takes the subscription, the hook and the hand-off
 * back.
 */
#include "game/ad/AdController.h"

#include "engine/platform/Application.h"
#include "game/ad/AdBreakScreen.h"
#include "game/ad/InterstitialsSetting.h"
#include "game/flow/GameState.h"
#include "game/utils/MainThreadDispatcher.h"

namespace Mossgrove::Ad {

namespace {
// What a game state does when it asks for an interstitial: an ad break, then the ad.
void ShowInterstitialMobileAd(Game::GameState& game) {
    AdController* c = AdController::Instance();
    if (!c) return;
    // Checked before the break so that no countdown appears for a suppressed ad; ShowInterstitial
    // checks again because the setting may change during the break.
    if (!InterstitialsSetting::Enabled()) {
        AdController::Report(AdController::INTERSTITIAL, "suppressed");
        return;
    }
    // A development build shows the break even with nothing loaded; ShowInterstitial then does
    // nothing at its end.
    if (!c->InterstitialLoaded() && !engine::Application::isDevelopmentBuild()) return;
    AdBreakScreen* adBreak = game.adBreak.get();
    if (!adBreak) {
        c->ShowInterstitial();
        return;
    }
    adBreak->Show([] {
        // The controller is looked up again because the callback runs 2.7 s later, when the
        // earlier pointer may be stale.
        if (AdController* live = AdController::Instance()) live->ShowInterstitial();
    });
}
}  // namespace

void AdController::Awake() {
    Singleton::Awake();
    // A duplicate must not touch the static hook; Start and OnDestroy keep to the same rule.
    if (!IsInstance()) return;
    Game::GameState::interstitialMobileAd = &ShowInterstitialMobileAd;
}

void AdController::Start() {
    if (!IsInstance()) return;
    if (!ad) ad.Reset(engine::MediationAd::Instance());
    engine::MediationAd::SetHandOff(
        [](std::function<void()> action) { Utils::MainThreadDispatcher::Enqueue(std::move(action)); });
    if (engine::MediationAd* m = ad.get()) m->Init();
    Follow();
}

void AdController::Follow() {
    engine::MediationAd* m = ad.get();
    // Subscribing again to the same network would relay each watched video twice.
    if (m == followed_.get()) return;
    if (engine::MediationAd* old = followed_.get()) old->UserWatchedRewardedVideo().Remove(watchedToken_);
    followed_.Reset(m);
    if (m) watchedToken_ = m->UserWatchedRewardedVideo().Add([this] { Watched(); });
}

void AdController::Watched() {
    Report(REWARDED, "finished");
    RewardedVideoWatched.Invoke();
}

void AdController::OnDestroy() {
    if (!IsInstance()) return;
    if (engine::MediationAd* old = followed_.get()) old->UserWatchedRewardedVideo().Remove(watchedToken_);
    Game::GameState::interstitialMobileAd = nullptr;
    engine::MediationAd::SetHandOff(nullptr);
}

bool AdController::InterstitialLoaded() const {
    return ad && ad->InterstitialLoaded();
}

bool AdController::IncentivizedLoaded() const {
    return ad && ad->IncentivizedLoaded();
}

void AdController::ShowInterstitial() {
    if (!InterstitialsSetting::Enabled()) {
        Report(INTERSTITIAL, "suppressed");
        return;
    }
    if (InterstitialLoaded()) ad->ShowInterstitial();
}

// The interstitial setting does not apply to rewarded videos.
void AdController::ShowIncentivized() {
    if (IncentivizedLoaded()) ad->ShowIncentivized();
}

}  // namespace Mossgrove::Ad
