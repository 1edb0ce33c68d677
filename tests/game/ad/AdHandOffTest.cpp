// The house network reports a watched video from its own thread; the game hears it on the main
// thread through the dispatcher. Built from the dispatcher's source and the engine alone, so the
// ThreadSanitizer run (scripts/test-tsan) stays small.
#include <gtest/gtest.h>

#include <thread>

#include "EngineTest.h"
#include "TempDir.h"
#include "engine/ads/MediationAd.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/utils/MainThreadDispatcher.h"

using namespace engine;
using Mossgrove::Utils::MainThreadDispatcher;

namespace {

struct InstantCards : IAdPresenter {
    void ShowInterstitialCard(const HouseAdCard&, std::function<void()> closed) override { closed(); }
    void ShowRewardedCard(const HouseAdCard&, std::function<void(bool)> closed) override { closed(watched); }
    bool watched = true;
};

class AdHandOff : public enginetest::EngineTest {
protected:
    AdHandOff() : dir("mossgrove-ad-handoff") {
        Application::SetDataPath(dir.path.string());
        PlayerPrefs::Reload();
        GameObject::Create("Dispatcher")->AddComponent<MainThreadDispatcher>();
        MediationAd::SetHandOff([](std::function<void()> a) { MainThreadDispatcher::Enqueue(std::move(a)); });
        ad = GameObject::Create("Ads")->AddComponent<MediationAd>();
        ad->desc.loadSeconds = 0.f;
        ad->SetPresenter(&cards);
        ad->Init();
    }
    ~AdHandOff() override {
        MediationAd::SetHandOff(nullptr);
        Application::SetDataPath("");
        PlayerPrefs::Reload();
    }
    enginetest::TempDir dir;
    InstantCards cards;
    MediationAd* ad;
};

TEST_F(AdHandOff, EveryWatchedVideoIsRaisedOnTheMainThreadInTheFollowingFrames) {
    const std::thread::id mainThread = std::this_thread::get_id();
    int watched = 0;
    bool onMain = true;
    ad->UserWatchedRewardedVideo().Add([&] {
        ++watched;
        onMain = onMain && std::this_thread::get_id() == mainThread;
    });
    // Subscribing while the network's thread reports must not race either.
    auto token = ad->UserWatchedRewardedVideo().Add([] {});
    constexpr int VIDEOS = 50;
    for (int i = 0; i < VIDEOS; ++i) {
        cards.watched = i % 5 != 4;  // every fifth one skipped
        ad->ShowIncentivized();
        ad->UserWatchedRewardedVideo().Remove(token);
        token = ad->UserWatchedRewardedVideo().Add([] {});
        Step();
    }
    ad->network().Flush();
    StepFrames(3);
    EXPECT_EQ(watched, VIDEOS - VIDEOS / 5);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

}  // namespace
