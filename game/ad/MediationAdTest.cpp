/*
 * Wires three buttons to the ad wrapper for trying it by hand. A click first asks whether that
 * kind of ad is loaded, writes the answer on the button, and shows the ad only if it was; the test
 * screen opens without such a check.
 */
#include "game/ad/MediationAdTest.h"

#include <string>

#include "engine/ads/MediationAd.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Mossgrove::Ad {

namespace {
// A null button, or one with no text beneath it, is passed over.
void Label(engine::Button* b, const std::string& text) {
    if (engine::Text* t = b ? b->GetComponentInChildren<engine::Text>(true) : nullptr) t->text = text;
}
}  // namespace

void MediationAdTest::Start() {
    if (engine::Button* b = testScreenButton.get())
        b->onClick.AddListener(this, &MediationAdTest::ShowTestScreen);
    if (engine::Button* b = interstitialButton.get())
        b->onClick.AddListener(this, &MediationAdTest::ShowInterstitial);
    if (engine::Button* b = incentivizedButton.get())
        b->onClick.AddListener(this, &MediationAdTest::ShowIncentivized);
}

void MediationAdTest::ShowTestScreen() {
    if (engine::MediationAd* ad = engine::MediationAd::Instance()) ad->ShowTestscreen();
}

void MediationAdTest::ShowInterstitial() {
    engine::MediationAd* ad = engine::MediationAd::Instance();
    // No ad wrapper counts as not loaded, so ad is non-null wherever loaded is true.
    const bool loaded = ad && ad->InterstitialLoaded();
    Label(interstitialButton.get(), std::string("Interstitial Loaded: ") + (loaded ? "True" : "False"));
    if (loaded) ad->ShowInterstitial();
}

void MediationAdTest::ShowIncentivized() {
    engine::MediationAd* ad = engine::MediationAd::Instance();
    const bool loaded = ad && ad->IncentivizedLoaded();
    Label(incentivizedButton.get(), std::string("Incentivized Loaded: ") + (loaded ? "True" : "False"));
    if (loaded) ad->ShowIncentivized();
}

}  // namespace Mossgrove::Ad
