/*
 * Takes payment for upgrades, announces changes through the static Upgraded event and runs the
 * shop panel that shows the balance, the rows and the reward offer. A purchase reaches Buy from a
 * row; the changed balance and the Upgraded event then both lead back to FillContainerWithData,
 * which throws the rows away and builds new ones. The money and save stores are static and shared
 * by all panels, while each panel remembers which store it subscribed to and whether it was the
 * one that paused the game.
 */
#include "game/upgrades/UpgradeController.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/data/SaveData.h"
#include "game/flow/GameTimeController.h"
#include "game/upgrades/UpgradeData.h"
#include "game/upgrades/UpgradeElement.h"
#include "game/upgrades/UpgradeInfo.h"

namespace Mossgrove::Menu::Upgrades {

Data::MoneyData* UpgradeController::Money() {
    if (moneyData) return moneyData.get();
    Data::GameData* registry = Data::GameData::Instance();
    return registry ? registry->moneyData.get() : nullptr;
}

void UpgradeController::Buy(int price) {
    // The balance drops before Upgraded is raised, so listeners that check affordability already
    // see what is left.
    if (Data::MoneyData* money = Money()) money->SetMoney(money->Money() - price);
    Upgraded.Invoke();
}

void UpgradeController::Save() {
    Data::SaveData* save = saveData.get();
    if (!save) {
        if (Data::GameData* registry = Data::GameData::Instance()) save = registry->saveData.get();
    }
    if (save) save->Save();
}

bool UpgradeController::CanPlayerBuyUpgrade(const Data::UpgradeInfo& info) {
    const Data::MoneyData* money = Money();
    // A balance equal to the price is enough: 100 coins buy at 100, 99 do not. Without a money
    // store nothing can be bought.
    return money && money->Money() >= info.Price();
}

void UpgradeController::ForceUpgrade() {
    Upgraded.Invoke();
}

// The subscription state, the rows, the reward offer and the pause flag are left at their
// defaults. A clone that copied subscribed_ would claim handlers it never added; its own Start
// subscribes it.
UpgradeController::UpgradeController(const UpgradeController& o)
    : Behaviour(o),
      upgradeRect(o.upgradeRect),
      upgradeTemplate(o.upgradeTemplate),
      container(o.container),
      data(o.data),
      upgradePanel(o.upgradePanel),
      openButton(o.openButton),
      openButton2(o.openButton2),
      closeButton(o.closeButton),
      moneyText(o.moneyText),
      reward(o.reward),
      time(o.time),
      moneyTextColor(o.moneyTextColor) {}

// Covers each Ref the copy constructor takes over, so a new one there needs a line here too. The
// upgrade list is a shared asset and stays the same for the clone.
void UpgradeController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(upgradeRect);
    map.Remap(upgradeTemplate);
    map.Remap(container);
    map.Remap(upgradePanel);
    map.Remap(openButton);
    map.Remap(openButton2);
    map.Remap(closeButton);
    map.Remap(moneyText);
    map.Remap(reward);
    map.Remap(time);
}

void UpgradeController::Start() {
    if (engine::Button* b = openButton.get()) b->onClick.AddListener(this, &UpgradeController::Open);
    if (engine::Button* b = openButton2.get()) b->onClick.AddListener(this, &UpgradeController::Open);
    if (engine::Button* b = closeButton.get()) b->onClick.AddListener(this, &UpgradeController::Close);
    if (Data::GameData* registry = Data::GameData::Instance()) {
        // A list assigned beforehand wins over the registry's, whereas the static stores are
        // replaced each time a panel starts.
        if (!data) data = registry->upgradeData;
        moneyData = registry->moneyData;
        saveData = registry->saveData;
    }
    upgradesElementList.clear();
    // Has to follow the assignment of moneyData, because Subscribe attaches to whatever store is
    // set at that moment.
    Subscribe();
    // Read before the first ChangeMoneyText, whose flash tints the text and later fades back to
    // this colour.
    if (engine::Text* t = moneyText.get()) moneyTextColor = t->color;
    ChangeMoneyText();
}

void UpgradeController::OnDestroy() {
    Unsubscribe();
    if (engine::Button* b = openButton.get()) b->onClick.RemoveListener(this, &UpgradeController::Open);
    if (engine::Button* b = openButton2.get()) b->onClick.RemoveListener(this, &UpgradeController::Open);
    if (engine::Button* b = closeButton.get()) b->onClick.RemoveListener(this, &UpgradeController::Close);
}

void UpgradeController::Subscribe() {
    // Dropping earlier handlers first means a repeated call still leaves each handler attached
    // once.
    Unsubscribe();
    // The panel keeps its own pointer because another panel's Start can replace the static one,
    // and Unsubscribe must detach from the store used here.
    subscribedMoney_ = moneyData;
    if (subscribedMoney_) {
        subscribedMoney_->MoneyChanged.Add(this, &UpgradeController::FillContainerWithData);
        subscribedMoney_->MoneyChanged.Add(this, &UpgradeController::ChangeMoneyText);
    }
    Upgraded.Add(this, &UpgradeController::FillContainerWithData);
    subscribed_ = true;
}

void UpgradeController::Unsubscribe() {
    if (!subscribed_) return;
    if (subscribedMoney_) {
        subscribedMoney_->MoneyChanged.Remove(this, &UpgradeController::FillContainerWithData);
        subscribedMoney_->MoneyChanged.Remove(this, &UpgradeController::ChangeMoneyText);
    }
    Upgraded.Remove(this, &UpgradeController::FillContainerWithData);
    subscribedMoney_.reset();
    subscribed_ = false;
}

bool UpgradeController::IsOpen() const {
    const engine::GameObject* p = upgradePanel.get();
    return p && p->activeSelf();
}

void UpgradeController::Open() {
    // Taken before the panel is activated. If Open runs again on an open shop, time is already
    // stopped; judging the pause anew would clear pausedByShop_, and Close would leave the game
    // paused.
    const bool wasOpen = IsOpen();
    if (engine::GameObject* p = upgradePanel.get()) p->SetActive(true);
    // Only works after SetActive, since filling returns early while the container is inactive.
    FillContainerWithData();
    ChangeMoneyText();  // coins can come without MoneyChanged (a loaded save)
    // Opened from the pause window the game is already stopped, and closing the shop must leave
    // it so: only a pause the shop made is undone.
    if (!wasOpen) {
        pausedByShop_ = engine::Time::timeScale != 0.f;
        if (Game::GameTimeController* t = time.get(); t && pausedByShop_) t->Pause();
    }
    if (engine::RectTransform* r = upgradeRect.get()) {
        // Ends a scale animation still running from an earlier Open, so that two do not drive the
        // same scale.
        engine::Tween::Kill(r);
        r->transform()->SetLocalScale(engine::Vector3(0.f, 0.f, 1.f));
        engine::Tween::Scale(r, engine::Vector3(1.f), OPEN_SECONDS)->SetUpdate(true);
    }
}

void UpgradeController::Close() {
    if (engine::GameObject* p = upgradePanel.get()) p->SetActive(false);
    if (pausedByShop_)
        if (Game::GameTimeController* t = time.get()) t->Resume();
    // Cleared so that a second Close cannot resume a pause made by someone else.
    pausedByShop_ = false;
}

void UpgradeController::ChangeMoneyText() {
    engine::Text* t = moneyText.get();
    if (!t) return;
    const Data::MoneyData* money = Money();
    // The number is written even while the text is hidden; only the flash needs it visible.
    t->text = std::to_string(money ? money->Money() : 0);
    if (!t->gameObject()->activeInHierarchy()) return;
    // On real time: the shop is mostly looked at with the game paused.
    engine::Tween::Kill(t);
    // A flash cut short can leave the text partly green, so each one starts from the normal
    // colour.
    t->color = moneyTextColor;
    const engine::Color back = moneyTextColor;
    engine::Tween::Color(t, engine::Color(0.f, 1.f, 0.f, 1.f), FLASH_IN)
        ->SetUpdate(true)
        ->OnComplete([ref = engine::Ref<engine::Text>(t), back] {
            // The text may be gone by the time the first fade ends, hence a Ref that is checked
            // again and not a plain pointer.
            if (engine::Text* text = ref.get()) engine::Tween::Color(text, back, FLASH_OUT)->SetUpdate(true);
        });
}

void UpgradeController::FillContainerWithData() {
    engine::Transform* parent = container.get();
    if (!parent || !parent->gameObject()->activeInHierarchy()) return;
    for (auto& row : upgradesElementList)
        if (engine::GameObject* go = row.get()) {
            go->SetActive(false);
            engine::Destroy(go);
        }
    upgradesElementList.clear();
    const engine::GameObject* original = upgradeTemplate.get();
    if (data && original) {
        // Taken by reference because each row keeps the address of its entry and raises the level
        // in the list itself, not in a copy.
        for (Data::UpgradeInfo& info : *data) {
            engine::GameObject* row = engine::Instantiate(original, parent);
            row->name = info.Name();
            row->SetActive(true);
            upgradesElementList.emplace_back(row);
            if (auto* element = row->GetComponent<UpgradeElement>()) {
                element->upgradeControllerRef.Reset(this);
                element->SetupUpgrade(info);
            }
        }
    }
    const Data::UpgradeInfo* economy = data ? data->GetUpgradeByName("economyUpgrName") : nullptr;
    const int level = economy ? std::max(0, economy->CurrentUpgradeLevel()) : 0;
    // Thrift level 3 offers 40 + 20 * 3 = 100 coins; a missing upgrade counts as level 0 and
    // offers 40.
    rewardAmount = REWARD_BASE + REWARD_PER_LEVEL * level;
    // The amount is captured by value, so an offer already handed out pays what it promised even
    // if a later rebuild raises rewardAmount. The panel itself is not captured.
    rewardPay = [amount = rewardAmount] {
        if (Data::MoneyData* money = Money()) money->SetMoney(money->Money() + amount);
    };
    if (rewardButton) rewardButton(reward.get(), rewardAmount, rewardPay);
}

}  // namespace Mossgrove::Menu::Upgrades
