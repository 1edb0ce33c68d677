/*
 * Presents the network's ads as two cards, an interstitial with a delayed close button and a
 * rewarded video with a countdown. OnEnable registers this component as the presenter, and the
 * network then calls one of the Show methods with a callback. Open freezes the game, Update
 * advances elapsed_ in real time and Refresh redraws. Each ending goes through Finish, which hides
 * the cards, restores the time scale and answers the callback, so mode_, previousScale_ and the
 * stored callbacks must stay in step.
 */
#include "game/ad/HouseAdCards.h"

#include <cmath>
#include <string>

#include "engine/ads/MediationAd.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ad/AdController.h"

namespace Mossgrove::Ad {

using engine::Localization;

namespace {
std::string WithNumber(const std::string& key, int n) {
    std::string s = Localization::GetTextByKey(key);
    const std::string number = std::to_string(n);
    for (std::size_t at = s.find("???"); at != std::string::npos; at = s.find("???", at + number.size()))
        s.replace(at, 3, number);
    return s;
}
}  // namespace

void HouseAdCards::Awake() {
    if (engine::Button* b = closeButton.get()) b->onClick.AddListener(this, &HouseAdCards::Close);
    if (engine::Button* b = skipButton.get()) b->onClick.AddListener(this, &HouseAdCards::Skip);
    if (engine::GameObject* g = interstitialCard.get()) g->SetActive(false);
    if (engine::GameObject* g = rewardedCard.get()) g->SetActive(false);
}

void HouseAdCards::OnEnable() {
    if (engine::MediationAd* ad = engine::MediationAd::Instance()) ad->SetPresenter(this);
}

void HouseAdCards::OnDisable() {
    // A card cut off here counts as not watched to the end; finishing it restores the time scale
    // and answers the waiting callback.
    if (open()) Finish(false);
    // Only our own registration: the next scene's cards may have taken over already.
    if (engine::MediationAd* ad = engine::MediationAd::Instance(); ad && ad->network().presenter() == this)
        ad->SetPresenter(nullptr);
}

void HouseAdCards::Open(Mode mode, const engine::HouseAdCard& card) {
    mode_ = mode;
    card_ = card;
    elapsed_ = 0.f;
    // The Show methods finish an open card first, so the scale saved here is not the 0 that card
    // had set.
    previousScale_ = engine::Time::timeScale;
    engine::Time::timeScale = 0.f;
    if (engine::GameObject* g = (mode == Mode::Interstitial ? interstitialCard : rewardedCard).get())
        g->SetActive(true);
    Refresh();
}

void HouseAdCards::ShowInterstitialCard(const engine::HouseAdCard& card, std::function<void()> closed) {
    if (open()) Finish(false);  // a card over a card would leave the first one's callback unanswered
    // Stored only after the Finish above, which would otherwise take the new callback for the old
    // card's and call it.
    interstitialClosed_ = std::move(closed);
    if (engine::Text* t = tipText.get()) {
        // The tips take turns, numbered from 1: nextTip_ 0 gives adTip1, and at TIP_COUNT the
        // remainder is 0 and adTip1 comes round again.
        t->text = Localization::GetTextByKey("adTip" + std::to_string(nextTip_ % TIP_COUNT + 1));
        t->font = Localization::GetFont();
    }
    ++nextTip_;
    Open(Mode::Interstitial, card);
    AdController::Report(AdController::INTERSTITIAL, "shown");
}

void HouseAdCards::ShowRewardedCard(const engine::HouseAdCard& card, std::function<void(bool)> closed) {
    if (open()) Finish(false);
    rewardedClosed_ = std::move(closed);
    Open(Mode::Rewarded, card);
    AdController::Report(AdController::REWARDED, "shown");
}

void HouseAdCards::Close() {
    // Applies the same limit as the button state in Refresh, so a call that comes too early has no
    // effect.
    if (mode_ != Mode::Interstitial || elapsed_ < card_.closableAfter) return;
    Finish(true);
}

void HouseAdCards::Skip() {
    if (mode_ != Mode::Rewarded) return;
    Finish(false);
}

void HouseAdCards::Update() {
    if (!open()) return;
    elapsed_ += engine::Time::unscaledDeltaTime;
    // Reaching the end closes the video without a click and is the one path that reports it as
    // watched.
    if (mode_ == Mode::Rewarded && elapsed_ >= card_.videoSeconds) {
        Finish(true);
        return;
    }
    Refresh();
}

void HouseAdCards::Refresh() {
    if (mode_ == Mode::Interstitial) {
        // Rounded up for display: with 2.6 s left the label says 3, and it does not reach 0 before
        // the button opens.
        const float left = card_.closableAfter - elapsed_;
        if (engine::Button* b = closeButton.get()) b->interactable = left <= 0.f;
        if (engine::Text* t = closeLabel.get())
            t->text = left <= 0.f ? Localization::GetTextByKey("close")
                                  : WithNumber("adCloseIn", static_cast<int>(std::ceil(left)));
    } else if (mode_ == Mode::Rewarded) {
        // Keeps the division for the bar valid when the video length is 0 or less.
        const float seconds = card_.videoSeconds > 0.f ? card_.videoSeconds : 1.f;
        const float left = std::max(0.f, card_.videoSeconds - elapsed_);
        if (engine::Text* t = countdownText.get())
            t->text = WithNumber("adRewardIn", static_cast<int>(std::ceil(left)));
        if (engine::Image* bar = progressBar.get()) bar->fillAmount = std::min(1.f, elapsed_ / seconds);
    }
}

void HouseAdCards::Finish(bool watchedToEnd) {
    const Mode was = mode_;
    // Cleared before the callbacks run, so a Close or Skip called from inside them returns at
    // once.
    mode_ = Mode::None;
    if (engine::GameObject* g = interstitialCard.get()) g->SetActive(false);
    if (engine::GameObject* g = rewardedCard.get()) g->SetActive(false);
    // Comes before the callback, because a card opened from there saves the current scale as its
    // own.
    engine::Time::timeScale = previousScale_;
    if (was == Mode::Interstitial) {
        AdController::Report(AdController::INTERSTITIAL, "finished");
        std::function<void()> done;
        // Swapping empties the member before the call, so the callback runs once and may open
        // another card that stores a new one.
        done.swap(interstitialClosed_);
        if (done) done();
    } else if (was == Mode::Rewarded) {
        // A watched video is reported "finished" when its pay-out reaches the game.
        if (!watchedToEnd) AdController::Report(AdController::REWARDED, "skipped");
        std::function<void(bool)> done;
        done.swap(rewardedClosed_);
        if (done) done(watchedToEnd);
    }
}

}  // namespace Mossgrove::Ad
