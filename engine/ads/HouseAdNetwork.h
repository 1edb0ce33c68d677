#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/ads/ConsentManager.h"
#include "engine/ads/IAdPresenter.h"

namespace engine {

// Told by the house network when a rewarded video ends; called on the network's own thread.
class IRewardedVideoListener {
public:
    virtual ~IRewardedVideoListener() = default;
    virtual void OnRewardedVideoFinished(int amount, const std::string& name) = 0;
};

struct HouseAdDesc {
    float loadSeconds = 1.5f;  // real seconds until an ad kind is ready again after each show
    // Real seconds until the first ads are ready: the cards come from the game's own files, so a
    // scene that asks in its first frames finds one.
    float firstLoadSeconds = 0.f;
    HouseAdCard card;
};

// The game's own ad network: cards made of the game's tips, shown through a presenter, with no
// network access and no tracking. Like a mediation SDK it loads each kind after a delay and
// reports a finished rewarded video from a thread of its own.
class HouseAdNetwork {
public:
    explicit HouseAdNetwork(HouseAdDesc desc = {}) : desc_(desc) {}
    ~HouseAdNetwork();
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    // Main thread. Starts the callback thread and the loading; again does nothing.
    void Initialize(IRewardedVideoListener* listener);
    bool initialized() const { return worker_.joinable(); }
    // Main thread. Without a presenter nothing can be shown, so nothing reads as loaded.
    void SetPresenter(IAdPresenter* presenter) { presenter_ = presenter; }
    IAdPresenter* presenter() const { return presenter_; }

    // Main thread, once per frame: counts the loading delay in real seconds.
    void Update(float realDeltaTime);
    bool IsInterstitialLoaded() const;
    bool IsRewardedLoaded() const;
    // Shows the card if that kind is loaded; the kind then loads again from zero.
    void ShowInterstitial();
    void ShowRewarded();
    bool showing() const { return showing_; }

    ConsentManager& Consent() { return consent_; }
    const HouseAdDesc& desc() const { return desc_; }

    // Blocks until the callback thread has delivered everything handed to it so far.
    void Flush();
    // Stops the callback thread after it delivered what it had; the listener is not called after.
    void Shutdown();

private:
    void Post(std::function<void()> callback);
    void Run();

    HouseAdDesc desc_;
    IRewardedVideoListener* listener_ = nullptr;
    IAdPresenter* presenter_ = nullptr;
    ConsentManager consent_;
    float interstitialLoad_ = 0.f, rewardedLoad_ = 0.f;  // real seconds loaded so far
    bool showing_ = false;
    // A presenter may answer after the network went (a card outliving its scene): its callbacks
    // check this first.
    std::shared_ptr<HouseAdNetwork*> alive_ = std::make_shared<HouseAdNetwork*>(this);

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> callbacks_;
    bool busy_ = false, stop_ = false;
    std::thread worker_;
};

}  // namespace engine
