#pragma once
#include <string>

#include "engine/ads/MediationAd.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/data/Singleton.h"

namespace Mossgrove::Ad {

// The one door to the ads for the rest of the game. It starts the network on its first frame,
// has the network's "watched" report reach the game through the main-thread dispatcher, and
// relays it as RewardedVideoWatched (main thread) to the reward buttons.
class AdController : public Data::Singleton<AdController> {
public:
    static constexpr const char* INTERSTITIAL = "interstitial";
    static constexpr const char* REWARDED = "rewarded";

    engine::Ref<engine::MediationAd> ad;

    engine::Event<> RewardedVideoWatched;
    // Every ad event, (kind, result): result is "shown", "finished", "skipped" or "suppressed".
    static inline engine::Event<std::string, std::string> Reported;

    AdController() = default;
    AdController(const AdController& o) : Singleton(o) {}

    engine::IAdNetwork* Network() const { return ad.get(); }
    bool InterstitialLoaded() const;
    bool IncentivizedLoaded() const;
    // Nothing when the player switched interstitials off (reported "suppressed") or none is loaded.
    void ShowInterstitial();
    void ShowIncentivized();

    static void Report(const std::string& kind, const std::string& result) { Reported.Invoke(kind, result); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Follow();
    void Watched();
    engine::ThreadSafeEvent<>::Token watchedToken_ = 0;
    engine::Ref<engine::MediationAd> followed_;
};

}  // namespace Mossgrove::Ad
