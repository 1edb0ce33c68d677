#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/ads/HouseAdNetwork.h"
#include "engine/ads/IAdNetwork.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

// The game's ad network component over the house network. A finished rewarded video arrives on
// the network's thread; this never runs game code there: it hands one action to the main thread,
// which raises UserWatchedRewardedVideo of the live instance.
class MediationAd : public Behaviour, public IAdNetwork, public IRewardedVideoListener {
public:
    // How work reaches the main thread (the game installs its dispatcher). Unset, the actions wait
    // in this component's own queue and run in its Update.
    using HandOff = std::function<void(std::function<void()>)>;

    std::string APP_KEY_ANDROID = "mossgrove-house";  // names the house network in the log
    std::string APP_KEY_ANDROID_AMAZON, APP_KEY_IOS;  // not read in this edition
    bool initializeAtAwake = false;
    bool initialized = false;
    HouseAdDesc desc;

    ThreadSafeEvent<> ConsentChanged;

    // The component that woke first; reads null once it is destroyed.
    static MediationAd* Instance() { return instance_.get(); }
    static void SetHandOff(HandOff handOff);

    MediationAd() = default;
    MediationAd(const MediationAd& o);

    bool IncentivizedLoaded() const override;
    bool InterstitialLoaded() const override;
    ThreadSafeEvent<>& UserWatchedRewardedVideo() override { return watched_; }
    void Init() override;
    void ShowInterstitial() override;
    void ShowIncentivized() override;
    // The house network has no test screen of its own: it shows an interstitial if one is loaded.
    void ShowTestscreen();

    void RevokeConsent();
    ConsentStatus GetConsentStatus() const;
    ConsentManager& Consent() { return network().Consent(); }
    void SetPresenter(IAdPresenter* presenter) { network().SetPresenter(presenter); }
    HouseAdNetwork& network();

    // Any thread.
    void OnRewardedVideoFinished(int amount, const std::string& name) override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InitializeAd();
    void ConsentInfoUpdated() { ConsentChanged.Invoke(); }
    void Drain();

    static inline Ref<MediationAd> instance_;
    ThreadSafeEvent<> watched_;
    std::unique_ptr<HouseAdNetwork> network_;
    ThreadSafeEvent<>::Token consentToken_ = 0;
    // Made on the main thread before the network's thread starts; that thread only copies it, and
    // the main thread reads it after the hand-off (null once this component is gone).
    std::shared_ptr<const Ref<MediationAd>> self_;
};

}  // namespace engine
