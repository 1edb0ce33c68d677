/*
 * Runs a MediationAd component against a fake presenter whose cards stay open until the test calls
 * their stored callbacks. A test sets the presenter, calls Init, steps past the loading delay,
 * shows an ad and closes it by hand. Results of rewarded videos come back through the network's
 * own thread, so the tests call Flush before they look for a report, then either drain a queue or
 * step a frame. The data path, the prefs and the hand-off are process-wide, and the fixture sets
 * them up and puts them back around each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "EngineTest.h"
#include "TempDir.h"
#include "engine/ads/MediationAd.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

using namespace engine;

namespace {

// Keeps every card open until the test closes it, as a player would.
struct HeldCards : IAdPresenter {
    // Empty until a card has been shown, so testing it for truth tells whether the show call
    // reached the presenter. Calling it closes the card. It is not cleared afterwards, and a later
    // card of the same kind replaces it.
    std::function<void()> interstitial;
    std::function<void(bool)> rewarded;
    void ShowInterstitialCard(const HouseAdCard&, std::function<void()> closed) override {
        interstitial = std::move(closed);
    }
    void ShowRewardedCard(const HouseAdCard&, std::function<void(bool)> closed) override {
        rewarded = std::move(closed);
    }
};

class HouseAds : public enginetest::EngineTest {
protected:
    HouseAds() : dir("mossgrove-ads") {
        Application::SetDataPath(dir.path.string());
        PlayerPrefs::Reload();
        ad = GameObject::Create("Ads")->AddComponent<MediationAd>();
        // The tests step 31 default frames wherever they need this delay to have passed.
        ad->desc.loadSeconds = 0.5f;
    }
    // The hand-off goes first because it may hold references to locals of a test that has already
    // returned. The object is destroyed and stepped while the presenter and the directory still
    // exist, since members are destroyed only after this body.
    ~HouseAds() override {
        MediationAd::SetHandOff(nullptr);
        Destroy(ad->gameObject());
        Step();
        Application::SetDataPath("");
        PlayerPrefs::Reload();
    }
    enginetest::TempDir dir;
    MediationAd* ad;
    HeldCards cards;
};

TEST_F(HouseAds, NothingIsLoadedWithoutAPresenterOrBeforeTheLoadingDelay) {
    ad->Init();
    StepFrames(60);
    EXPECT_FALSE(ad->InterstitialLoaded()) << "no presenter: nothing could be shown";
    ad->ShowInterstitial();  // must be harmless

    ad->SetPresenter(&cards);
    // Loaded at once: the 60 frames before already covered the delay, and only the presenter was
    // lacking.
    EXPECT_TRUE(ad->InterstitialLoaded());
    ad->ShowInterstitial();
    ASSERT_TRUE(cards.interstitial);
    EXPECT_FALSE(ad->InterstitialLoaded()) << "one card at a time";
    EXPECT_FALSE(ad->IncentivizedLoaded());
    cards.interstitial();
    EXPECT_FALSE(ad->InterstitialLoaded()) << "a shown ad loads again from zero";
    // The rewarded ad was ready all along and was only blocked by the open card, so it needs no
    // new wait.
    EXPECT_TRUE(ad->IncentivizedLoaded());
    StepFrames(31);
    EXPECT_TRUE(ad->InterstitialLoaded());
}

// The network reports a watched video from its own thread; the game hears it on the main thread,
// through the hand-off, once per watched video and never for a skipped one.
TEST_F(HouseAds, AWatchedVideoIsHandedToTheMainThreadAndASkippedOneIsNot) {
    // Guards the queue, which the network's thread fills and the main thread empties.
    std::mutex m;
    std::deque<std::function<void()>> queue;
    std::atomic<int> handedFromOtherThread{0};
    const std::thread::id mainThread = std::this_thread::get_id();
    MediationAd::SetHandOff([&](std::function<void()> action) {
        if (std::this_thread::get_id() != mainThread) ++handedFromOtherThread;
        std::lock_guard lock(m);
        queue.push_back(std::move(action));
    });
    // Swaps the queue out under the lock and runs the actions after releasing it, so an action
    // that hands over another one cannot deadlock on the mutex.
    auto drain = [&] {
        std::deque<std::function<void()>> ready;
        {
            std::lock_guard lock(m);
            ready.swap(queue);
        }
        for (auto& a : ready) a();
    };
    int watched = 0;
    bool onMain = true;
    ad->UserWatchedRewardedVideo().Add([&] {
        ++watched;
        // Stays false after one call on a wrong thread, whatever later calls do.
        onMain = onMain && std::this_thread::get_id() == mainThread;
    });
    ad->SetPresenter(&cards);
    ad->Init();
    StepFrames(31);

    ad->ShowIncentivized();
    ASSERT_TRUE(cards.rewarded);
    cards.rewarded(false);
    ad->network().Flush();
    drain();
    EXPECT_EQ(watched, 0) << "a skipped video pays nothing";

    // A shown video has to load again before the next one can open.
    StepFrames(31);
    ad->ShowIncentivized();
    cards.rewarded(true);
    ad->network().Flush();
    EXPECT_EQ(watched, 0) << "game code never runs on the network's thread";
    drain();
    EXPECT_EQ(watched, 1);
    EXPECT_TRUE(onMain);
    // One hand-off for two shown videos: the skipped one was not even queued.
    EXPECT_EQ(handedFromOtherThread.load(), 1);
}

TEST_F(HouseAds, WithoutAHandOffTheComponentRaisesInItsOwnUpdate) {
    int watched = 0;
    ad->UserWatchedRewardedVideo().Add([&] { ++watched; });
    ad->SetPresenter(&cards);
    ad->Init();
    StepFrames(31);
    ad->ShowIncentivized();
    cards.rewarded(true);
    ad->network().Flush();
    // Flush has delivered the report, but without a hand-off it waits in the component until the
    // next frame.
    EXPECT_EQ(watched, 0);
    Step();
    EXPECT_EQ(watched, 1);
}

TEST_F(HouseAds, ConsentIsStoredRevokedAndReported) {
    int updates = 0;
    ad->ConsentChanged.Add([&] { ++updates; });
    EXPECT_EQ(ad->GetConsentStatus(), ConsentStatus::Unknown) << "not started";
    ad->Init();
    EXPECT_EQ(ad->GetConsentStatus(), ConsentStatus::NotRequired) << "the house network collects nothing";
    EXPECT_EQ(updates, 1);

    ad->Consent().Grant();
    PlayerPrefs::Reload();  // a restart
    // Reading Obtained after the reload shows that Grant reached the stored prefs and not just
    // memory.
    EXPECT_EQ(ad->GetConsentStatus(), ConsentStatus::Obtained);
    ad->RevokeConsent();
    EXPECT_EQ(ad->GetConsentStatus(), ConsentStatus::Required);
    // Init raised the first; granting, reloading and revoking together add exactly two.
    EXPECT_EQ(updates, 3);

    // Stored numbers that match no status must read as Unknown instead of being cast blindly.
    for (int damaged : {-1, 4, 1000}) {
        PlayerPrefs::SetInt(ConsentManager::SETTINGS_KEY, damaged);
        EXPECT_EQ(ad->GetConsentStatus(), ConsentStatus::Unknown) << damaged;
    }
}

// Destroying the component while the network's thread is about to report must neither crash nor
// raise on a dead object.
TEST_F(HouseAds, AReportThatArrivesAfterTheComponentWentIsDropped) {
    ad->SetPresenter(&cards);
    ad->Init();
    StepFrames(31);
    ad->ShowIncentivized();
    // No Flush here, so the network's thread may still be working on the report while the object
    // is destroyed.
    cards.rewarded(true);
    Destroy(ad->gameObject());
    Step();
    // Reusing the fixture's pointer gives its destructor a live object to destroy.
    ad = GameObject::Create("Ads again")->AddComponent<MediationAd>();
    int watched = 0;
    ad->UserWatchedRewardedVideo().Add([&] { ++watched; });
    Step();
    EXPECT_EQ(watched, 0) << "the report belonged to the object that went";
}

}  // namespace
