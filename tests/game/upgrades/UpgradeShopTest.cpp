// The upgrade shop window as the game scene builds it: a row per upgrade with its price and level
// marks, buying through the row's button, the balance, pausing while open and the reward offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/data/save/SaveFixture.h"
#include "game/flow/GameTimeController.h"
#include "game/scenes/ShopWindow.h"
#include "game/scenes/UiKit.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeElement.h"

namespace {

using namespace Mossgrove;
using Menu::Upgrades::UpgradeController;
using Menu::Upgrades::UpgradeElement;
using Scenes::UiKit;

class UpgradeShopTest : public savetest::SaveTest {
protected:
    UpgradeShopTest() {
        Boot();
        time = engine::GameObject::Create("Game Time")->AddComponent<Game::GameTimeController>();
        engine::GameObject* canvas = UiKit::Canvas("HUD", 10);
        hudButton = UiKit::Button(canvas->transform(), "Shop Button", "upgrades", {170.f, 50.f});
        UiKit::Place(hudButton->gameObject(), {0.f, 1.f}, {0.f, 1.f}, {14.f, -136.f}, {170.f, 50.f});
        parts = Scenes::ShopWindow::Build(Scenes::ShopWindow::GAME_ORDER, time, hudButton, nullptr);
        shop = parts.shop;
        Data::SaveData::Saved.AddOwned(this, [this](bool ok) { saves += ok ? 1 : 0; });
        Step();
    }
    ~UpgradeShopTest() override {
        Data::SaveData::Saved.RemoveAll(this);
        UpgradeController::rewardButton = nullptr;
        UpgradeController::moneyData.reset();
        UpgradeController::saveData = nullptr;
        engine::Time::timeScale = 1.f;
    }
    void Seconds(float s) { StepFrames(static_cast<int>(s * 60.f + 0.5f)); }
    // A press at the button's centre, as the player's pointer would, once the panel has grown in.
    void Click(engine::Button* b) {
        Seconds(UpgradeController::OPEN_SECONDS + 0.1f);
        engine::EventSystem::Click(UiKit::ScreenCenter(b->gameObject()));
        Step();
    }
    void OpenShop() {
        Click(hudButton);
        ASSERT_TRUE(shop->IsOpen());
    }
    int& coins() { return data().moneyData->money; }
    Data::UpgradeInfo& upgrade(int i) { return (*data().upgradeData)[i]; }
    UpgradeElement* row(int i) { return shop->upgradesElementList.at(i)->GetComponent<UpgradeElement>(); }
    int LitMarks(UpgradeElement* r) {
        int lit = 0;
        for (auto& mark : r->indicatorElements)
            lit += mark->transform()->Find(UpgradeElement::ENABLED_CHILD)->gameObject()->activeSelf();
        return lit;
    }

    Game::GameTimeController* time = nullptr;
    engine::Button* hudButton = nullptr;
    Scenes::ShopWindow::Parts parts;
    UpgradeController* shop = nullptr;
    int saves = 0;
};

TEST_F(UpgradeShopTest, RowsShowPricesLevelMarksAndTheFullUpgrade) {
    upgrade(0).SetCurrentUpgradeLevel(1);
    upgrade(0).description = "lifeUpgradeDescription";
    upgrade(1).SetCurrentUpgradeLevel(upgrade(1).MaxUpgradeLevel());
    coins() = 100000;
    OpenShop();
    ASSERT_EQ(shop->upgradesElementList.size(), 5u);
    EXPECT_EQ(row(0)->nameText->text, engine::Localization::GetTextByKey("lifeUpgradeName"));
    EXPECT_EQ(row(0)->descriptionText->text, engine::Localization::GetTextByKey("lifeUpgradeDescription"));
    EXPECT_EQ(row(0)->priceText->text, "261") << "the 32-bit rounding makes level 1 cost 261, not 260";
    EXPECT_EQ(row(2)->priceText->text, "100");
    EXPECT_EQ(row(0)->indicatorElements.size(), 10u);
    EXPECT_EQ(LitMarks(row(0)), 1);
    EXPECT_EQ(LitMarks(row(2)), 0);

    // The full upgrade: every mark lit, no price, a button that stays off whatever the balance.
    UpgradeElement* full = row(1);
    EXPECT_EQ(LitMarks(full), 10);
    EXPECT_EQ(full->priceText->text, engine::Localization::GetTextByKey("maxLevel"));
    EXPECT_FALSE(full->buyButton->interactable);
    full->buyButton->onClick.Invoke();
    EXPECT_EQ(coins(), 100000);
    EXPECT_EQ(upgrade(1).CurrentUpgradeLevel(), 10);
    EXPECT_EQ(saves, 0);
}

TEST_F(UpgradeShopTest, BuyingWithTheExactPriceSpendsItAllSavesAndShowsTheNextLevel) {
    coins() = 261;
    upgrade(0).SetCurrentUpgradeLevel(1);
    OpenShop();
    EXPECT_EQ(parts.shop->moneyText->text, "261");
    ASSERT_TRUE(row(0)->buyButton->interactable);
    Click(row(0)->buyButton.get());
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(upgrade(0).CurrentUpgradeLevel(), 2);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(parts.shop->moneyText->text, "0");
    // Rebuilt: the row shows the level bought and the next price, and nothing is affordable now.
    ASSERT_EQ(shop->upgradesElementList.size(), 5u);
    EXPECT_EQ(row(0)->priceText->text, "541");
    EXPECT_EQ(LitMarks(row(0)), 2);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(row(i)->buyButton->interactable) << "row " << i;
}

TEST_F(UpgradeShopTest, OneCoinShortTheButtonIsOffAndAPressBuysNothing) {
    coins() = 99;
    OpenShop();
    ASSERT_FALSE(row(0)->buyButton->interactable);
    Click(row(0)->buyButton.get());
    row(0)->buyButton->onClick.Invoke();  // even a press that gets through
    EXPECT_EQ(coins(), 99);
    EXPECT_EQ(upgrade(0).CurrentUpgradeLevel(), 0);
    EXPECT_EQ(saves, 0);
    // A coin more and the open shop follows at once.
    data().moneyData->SetMoney(100);
    EXPECT_TRUE(row(0)->buyButton->interactable);
}

TEST_F(UpgradeShopTest, TheShopPausesOnlyTheGameItStopped) {
    OpenShop();
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    Click(parts.close);
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_EQ(engine::Time::timeScale, 1.f);

    // Opened from the pause window: closing the shop leaves the game paused under it.
    time->Pause();
    shop->Open();
    Click(parts.close);
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_EQ(engine::Time::timeScale, 0.f);
}

TEST_F(UpgradeShopTest, TheRewardSlotIsOfferedFortyCoinsAndTwentyMoreAThriftLevel) {
    std::vector<int> offers;
    engine::GameObject* slot = nullptr;
    std::function<void()> watched;  // what the button pays once the video was watched
    UpgradeController::rewardButton = [&](engine::GameObject* s, int amount, std::function<void()> pay) {
        slot = s;
        offers.push_back(amount);
        watched = std::move(pay);
    };
    OpenShop();
    EXPECT_EQ(slot, shop->reward.get());
    ASSERT_EQ(offers, std::vector<int>{40});
    data().upgradeData->GetUpgradeByName("economyUpgrName")->SetCurrentUpgradeLevel(2);
    coins() = 10;
    shop->FillContainerWithData();
    EXPECT_EQ(offers.back(), 80);
    watched();
    EXPECT_EQ(coins(), 90);
    EXPECT_EQ(shop->moneyText->text, "90");
    EXPECT_EQ(offers.back(), 80) << "the new balance rebuilt the rows and the offer";
}

}  // namespace
