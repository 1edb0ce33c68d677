/*
 * Runs two load timers on the main thread and a queue of callbacks on a worker thread. Update
 * advances the timers, a Show call zeroes the one for its kind, and showing_ holds back both kinds
 * until the presenter answers. A video watched to its end goes through Post to Run, which calls
 * the listener. The timers and showing_ have no lock and belong to the main thread.
 */
#include "engine/ads/HouseAdNetwork.h"

#include <algorithm>

namespace engine {

HouseAdNetwork::~HouseAdNetwork() {
    Shutdown();
}

void HouseAdNetwork::Initialize(IRewardedVideoListener* listener) {
    if (worker_.joinable()) return;
    listener_ = listener;
    // The timers get a head start that leaves firstLoadSeconds to go: with the defaults 1.5 and 0
    // they begin at 1.5, already full.
    interstitialLoad_ = rewardedLoad_ = std::max(0.f, desc_.loadSeconds - desc_.firstLoadSeconds);
    stop_ = false;
    worker_ = std::thread([this] { Run(); });
    consent_.RequestUpdate();
}

void HouseAdNetwork::Update(float realDeltaTime) {
    if (!initialized() || showing_ || !(realDeltaTime > 0.f)) return;
    interstitialLoad_ += realDeltaTime;
    rewardedLoad_ += realDeltaTime;
}

bool HouseAdNetwork::IsInterstitialLoaded() const {
    return initialized() && presenter_ && !showing_ && interstitialLoad_ >= desc_.loadSeconds;
}

bool HouseAdNetwork::IsRewardedLoaded() const {
    return initialized() && presenter_ && !showing_ && rewardedLoad_ >= desc_.loadSeconds;
}

void HouseAdNetwork::ShowInterstitial() {
    if (!IsInterstitialLoaded()) return;
    showing_ = true;
    interstitialLoad_ = 0.f;
    presenter_->ShowInterstitialCard(desc_.card, [alive = std::weak_ptr<HouseAdNetwork*>(alive_)] {
        if (auto self = alive.lock()) (*self)->showing_ = false;
    });
}

void HouseAdNetwork::ShowRewarded() {
    if (!IsRewardedLoaded()) return;
    showing_ = true;
    rewardedLoad_ = 0.f;
    presenter_->ShowRewardedCard(desc_.card,
                                 [alive = std::weak_ptr<HouseAdNetwork*>(alive_)](bool watchedToEnd) {
                                     auto self = alive.lock();
                                     if (!self) return;
                                     // The queued callback may keep this bare pointer, since the
                                     // destructor's Shutdown runs what is queued and joins the
                                     // thread before the members go.
                                     HouseAdNetwork* n = *self;
                                     n->showing_ = false;
                                     // Only a video watched to its end is reported, and from the network's
                                     // thread, as an SDK does.
                                     if (watchedToEnd)
                                         n->Post([n] {
                                             if (n->listener_)
                                                 n->listener_->OnRewardedVideoFinished(1, "house");
                                         });
                                 });
}

void HouseAdNetwork::Post(std::function<void()> callback) {
    std::lock_guard lock(mutex_);
    if (stop_ || !worker_.joinable()) return;
    callbacks_.push_back(std::move(callback));
    wake_.notify_one();
}

void HouseAdNetwork::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !callbacks_.empty(); });
        if (callbacks_.empty()) return;  // stopping, and everything was delivered
        std::function<void()> next = std::move(callbacks_.front());
        callbacks_.pop_front();
        busy_ = true;
        // The lock is released during the call so that a callback may itself Post; meanwhile busy_
        // tells Flush that an empty queue is not yet finished work.
        lock.unlock();
        next();
        lock.lock();
        busy_ = false;
        if (callbacks_.empty()) idle_.notify_all();
    }
}

void HouseAdNetwork::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !worker_.joinable() || (callbacks_.empty() && !busy_); });
}

void HouseAdNetwork::Shutdown() {
    {
        std::lock_guard lock(mutex_);
        if (!worker_.joinable()) return;
        stop_ = true;
        wake_.notify_one();
    }
    // Joined without the lock, because Run needs the mutex to see stop_ and empty the queue.
    worker_.join();
    std::lock_guard lock(mutex_);
    worker_ = std::thread();
    idle_.notify_all();
}

}  // namespace engine
