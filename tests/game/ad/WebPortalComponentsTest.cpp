// The web editions' ad components carry only data here; a copied prefab keeps it and points at
// its own prize windows and banners, not the template's.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/ad/WebPortalComponents.h"

using namespace engine;
using namespace Mossgrove::Ad;

namespace {

class WebPortalComponents : public enginetest::EngineTest {};

TEST_F(WebPortalComponents, ACopyKeepsTheDataAndPointsIntoItself) {
    GameObject* root = GameObject::Create("Portal");
    GameObject* window = GameObject::Create("Prize Window");
    // Parenting puts the window inside the tree that gets copied, while the shared window stays
    // without a parent. The two references set below therefore cover both cases: a target that is
    // cloned along with the root and one that is not.
    window->transform()->SetParent(root->transform(), false);
    GameObject* outside = GameObject::Create("Shared Window");
    auto* ads = root->AddComponent<CrazyGamesAdController>();
    CrazyGamesReward reward;
    reward.rewardCoinsAndXp = true;
    reward.useTimeout = true;
    reward.rewardPrizeWindow.Reset(window);
    ads->crazyGamesRewards.push_back(reward);
    ads->crazyGamesRewardsWithExp.push_back({});
    // This entry is filled in place after an empty one is pushed, unlike the reward above, which
    // is filled first and then copied into its list.
    ads->crazyGamesRewardsWithExp[0].rewardPrizeWindowWithExp.Reset(outside);
    auto* banners = root->AddComponent<CrazyGamesMenuBanners>();
    banners->autoEnable = true;
    banners->banners.emplace_back(window);
    root->AddComponent<PokiGameplayStatus>();

    GameObject* copy = Instantiate(root);
    auto* copiedAds = copy->GetComponent<CrazyGamesAdController>();
    auto* copiedBanners = copy->GetComponent<CrazyGamesMenuBanners>();
    // These stop the test at once, because the pointers are dereferenced below.
    ASSERT_NE(copiedAds, nullptr);
    ASSERT_NE(copiedBanners, nullptr);
    ASSERT_NE(copy->GetComponent<PokiGameplayStatus>(), nullptr);
    // The window is the root's only child, so child 0 of the copy is its clone. Comparing with the
    // clone shows that the reference moved; one still pointing at the template's window would
    // fail.
    GameObject* copiedWindow = copy->transform()->GetChild(0)->gameObject();
    ASSERT_EQ(copiedAds->crazyGamesRewards.size(), 1u);
    EXPECT_TRUE(copiedAds->crazyGamesRewards[0].rewardCoinsAndXp);
    EXPECT_TRUE(copiedAds->crazyGamesRewards[0].useTimeout);
    EXPECT_EQ(copiedAds->crazyGamesRewards[0].rewardPrizeWindow.get(), copiedWindow);
    EXPECT_EQ(copiedAds->crazyGamesRewardsWithExp[0].rewardPrizeWindowWithExp.get(), outside)
        << "a window outside the copied tree stays shared";
    EXPECT_TRUE(copiedBanners->autoEnable);
    ASSERT_EQ(copiedBanners->banners.size(), 1u);
    EXPECT_EQ(copiedBanners->banners[0].get(), copiedWindow);
}

}  // namespace
