#pragma once
#include "engine/core/Event.h"

namespace engine {

// What the game asks of an ad network. Loaded flags and Show calls are for the main thread;
// UserWatchedRewardedVideo is raised on the main thread once per video watched to its end.
class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;
    virtual bool IncentivizedLoaded() const = 0;
    virtual bool InterstitialLoaded() const = 0;
    virtual ThreadSafeEvent<>& UserWatchedRewardedVideo() = 0;
    // Starts the network; calling it again does nothing.
    virtual void Init() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowIncentivized() = 0;
};

}  // namespace engine
