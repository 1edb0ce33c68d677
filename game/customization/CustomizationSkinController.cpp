/*
 * Drives the customization menu: it pages through the skins on a preview model, sells them, and
 * stops the game while the menu is open. ChangeSkin is the centre of it, since paging, buying and
 * every change of the balance go through it to repaint the model and refresh the price and buy
 * button. Browsing touches only currentIndexSkin; the worn skin, data->skinCurrentIndex, follows
 * only when the shown skin is bought. Closing the menu makes PlayerCustomization dress the real
 * animal from that stored data.
 */
#include "game/customization/CustomizationSkinController.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ad/RewardVideoButton.h"
#include "game/customization/CustomizationData.h"
#include "game/customization/CustomizationDressController.h"
#include "game/customization/PlayerCustomization.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/data/SaveData.h"
#include "game/flow/GameState.h"
#include "game/flow/GameTimeController.h"
#include "game/upgrades/UpgradeData.h"
#include "game/upgrades/UpgradeInfo.h"

namespace Mossgrove::Menu::Customization {

// Copies the scene references only. The data, the preview material, the page index and the Bought
// listeners start afresh, and Start fetches what the clone needs.
CustomizationSkinController::CustomizationSkinController(const CustomizationSkinController& o)
    : Behaviour(o),
      customizationRect(o.customizationRect),
      imageCamera(o.imageCamera),
      customizationCharAnimator(o.customizationCharAnimator),
      playerModelTransform(o.playerModelTransform),
      customizationButton(o.customizationButton),
      customizationButton2(o.customizationButton2),
      customizationMenu(o.customizationMenu),
      customizationElement(o.customizationElement),
      rightButtonChangeSkin(o.rightButtonChangeSkin),
      leftButtonChangeSkin(o.leftButtonChangeSkin),
      buySkinButton(o.buySkinButton),
      priceText(o.priceText),
      skinNumberText(o.skinNumberText),
      moneyText(o.moneyText),
      gameTime(o.gameTime),
      magicDress(o.magicDress),
      hatDress(o.hatDress),
      reward(o.reward),
      playerCustomization(o.playerCustomization) {}

void CustomizationSkinController::Start() {
    if (Data::GameData* registry = Data::GameData::Instance()) {
        data = registry->customiztionData;
        moneyData = registry->moneyData;
        saveData = registry->saveData;
    }
    if (engine::Button* b = customizationElement.get()) {
        b->onClick.AddListener(this, &CustomizationSkinController::Close);
        b->onClick.AddListener(this, &CustomizationSkinController::SaveOnExit);
    }
    if (engine::Button* b = customizationButton.get())
        b->onClick.AddListener(this, &CustomizationSkinController::Open);
    if (engine::Button* b = customizationButton2.get())
        b->onClick.AddListener(this, &CustomizationSkinController::Open);
    if (moneyData) moneyData->MoneyChanged.Add(this, &CustomizationSkinController::RedrawItems);
    // Fetched before the ChangeSkin call below, which paints this material; while it is null,
    // ApplySkin leaves the model as it is.
    if (engine::Transform* model = playerModelTransform.get())
        if (auto* body = model->GetComponentInChildren<engine::SkinnedMeshRenderer>(true))
            playerSkinMaterial = body->material();
    if (engine::Button* b = rightButtonChangeSkin.get())
        b->onClick.AddListener(this, &CustomizationSkinController::Next);
    if (engine::Button* b = leftButtonChangeSkin.get())
        b->onClick.AddListener(this, &CustomizationSkinController::Previous);
    if (data) currentIndexSkin = data->skinCurrentIndex;
    ChangeSkin(currentIndexSkin);
    // Puts the menu in its closed state and, through the same call, dresses the player for the
    // first time from here.
    EnableMenu(false);
}

// MoneyChanged belongs to shared data that can outlive this object, so the listener added in Start
// must be taken off again.
void CustomizationSkinController::OnDestroy() {
    if (moneyData) moneyData->MoneyChanged.Remove(this, &CustomizationSkinController::RedrawItems);
}

// May step one past the end, as ChangeSkin wraps: with 8 skins, index 7 asks for 8 and gets 0, and
// Previous from 0 asks for -1 and gets 7.
void CustomizationSkinController::Next() {
    currentIndexSkin = ChangeSkin(currentIndexSkin + 1);
}

void CustomizationSkinController::Previous() {
    currentIndexSkin = ChangeSkin(currentIndexSkin - 1);
}

// Wraps like ChangeSkin. It is needed because Close copies the stored index unchecked, and that
// one may lie outside the catalogue.
int CustomizationSkinController::CurrentDressIndex() const {
    const int last = data ? static_cast<int>(data->skins.size()) - 1 : 0;
    if (currentIndexSkin > last) return 0;
    if (currentIndexSkin < 0) return last;
    return currentIndexSkin;
}

// Shows one skin and returns the index really used after wrapping, or 0 when there is no
// catalogue.
int CustomizationSkinController::ChangeSkin(int skinNum) {
    if (!data || data->skins.empty()) return 0;
    const int count = static_cast<int>(data->skins.size());
    int index = skinNum;
    if (index > count - 1) index = 0;
    if (index < 0) index = count - 1;
    PlayerCustomization::ApplySkin(data->skins, index, playerSkinMaterial);
    const Skin& skin = data->skins[static_cast<std::size_t>(index)];
    engine::Button* buy = buySkinButton.get();
    if (buy) buy->gameObject()->SetActive(!skin.bought);
    // Must be set before the affordability check below, which finds the price through
    // CurrentDressIndex and would otherwise judge the skin shown before.
    currentIndexSkin = index;
    if (engine::Text* t = priceText.get()) t->text = std::to_string(skin.price);
    if (engine::Text* t = skinNumberText.get())
        t->text = std::to_string(index + 1) + " / " + std::to_string(count);
    if (buy) buy->interactable = CheckIfPlayerHasMoneyForBuying();
    // Only an owned skin becomes the worn one; an unbought skin is just a preview.
    if (skin.bought) {
        data->skinCurrentIndex = index;
    } else if (buy) {
        // This runs on every page step and balance change, so without the removal the BuySkin
        // listeners would pile up and one click would call it several times. It also drops
        // listeners added to this button elsewhere.
        buy->onClick.RemoveAllListeners();
        buy->onClick.AddListener(this, &CustomizationSkinController::BuySkin);
    }
    ShowMoney();
    return index;
}

// A balance equal to the price is enough. With no data the answer is false, which BuySkin relies
// on before it uses the pointers.
bool CustomizationSkinController::CheckIfPlayerHasMoneyForBuying() const {
    if (!data || !moneyData || data->skins.empty()) return false;
    return moneyData->Money() >= data->skins[static_cast<std::size_t>(CurrentDressIndex())].price;
}

void CustomizationSkinController::BuySkin() {
    if (!CheckIfPlayerHasMoneyForBuying()) return;
    Skin& skin = data->skins[static_cast<std::size_t>(CurrentDressIndex())];
    moneyData->SetMoney(moneyData->Money() - skin.price);
    // Set before ChangeSkin, which wears the skin only if it is bought. With 300 coins and a price
    // of 120, the balance is already 180 here.
    skin.bought = true;
    if (engine::Button* b = buySkinButton.get()) b->gameObject()->SetActive(false);
    ChangeSkin(currentIndexSkin);
    Bought.Invoke();
    if (Game::GameState* game = Game::GameState::instance.get()) game->SkinBeenBought();
    SaveOnExit();
}

// Goes back to the worn skin, dropping any unbought one being viewed.
void CustomizationSkinController::SetInitialSkin() {
    if (data) currentIndexSkin = ChangeSkin(data->skinCurrentIndex);
}

bool CustomizationSkinController::IsOpen() const {
    const engine::GameObject* menu = customizationMenu.get();
    return menu && menu->activeSelf();
}

void CustomizationSkinController::Open() {
    // A second Open would find the time scale already at 0, clear pausedByMenu_, and leave Close
    // with no reason to resume the game.
    if (IsOpen()) return;
    EnableMenu(true);
    // Opened over the pause window the game is already stopped, and must stay so after.
    pausedByMenu_ = engine::Time::timeScale != 0.f;
    if (Game::GameTimeController* t = gameTime.get(); t && pausedByMenu_) t->Pause();
    // Worked out at each opening, so an upgrade bought since the last one raises the reward.
    SetRewardButton();
}

void CustomizationSkinController::Close() {
    if (!IsOpen()) return;
    SaveOnExit();
    EnableMenu(false);
    if (Game::GameTimeController* t = gameTime.get(); t && pausedByMenu_) t->Resume();
    pausedByMenu_ = false;
    // The next visit starts paging from the worn skin, not from one that was only looked at.
    if (data) currentIndexSkin = data->skinCurrentIndex;
    // The rect vanishes at once, waits 0.3 s and reaches full size at 0.8 s. SetUpdate(true) keeps
    // it off game time, since the pause window may still hold the game stopped.
    if (engine::RectTransform* rect = customizationRect.get()) {
        rect->transform()->SetLocalScale(engine::Vector3(0.f));
        engine::Tween::Scale(rect, engine::Vector3(1.f), GROW_SECONDS)->SetDelay(GROW_DELAY)->SetUpdate(true);
    }
}

void CustomizationSkinController::EnableMenu(bool v) {
    if (engine::GameObject* menu = customizationMenu.get()) menu->SetActive(v);
    if (engine::Camera* cam = imageCamera.get()) cam->SetEnabled(v);
    // The player is dressed only on closing, so changes made in the menu reach the real animal and
    // its portrait together.
    if (!v)
        if (PlayerCustomization* player = playerCustomization.get()) player->SetCustomization();
    if (CustomizationDressController* page = hatDress.get()) page->Refresh(v);
    if (CustomizationDressController* page = magicDress.get()) page->Refresh(v);
    if (engine::Animator* animator = customizationCharAnimator.get())
        animator->SetUpdateMode(v ? engine::AnimatorUpdateMode::UnscaledTime
                                  : engine::AnimatorUpdateMode::AnimatePhysics);
    ShowMoney();
}

void CustomizationSkinController::SaveOnExit() {
    if (Data::SaveData* s = saveData.get()) s->Save();
}

// A new balance can change whether the shown skin is affordable, so the same page is drawn again.
// It runs while the menu is closed too.
void CustomizationSkinController::RedrawItems() {
    ChangeSkin(currentIndexSkin);
}

void CustomizationSkinController::SetRewardButton() {
    Data::GameData* registry = Data::GameData::Instance();
    const Data::UpgradeInfo* economy = registry && registry->upgradeData
                                           ? registry->upgradeData->GetUpgradeByName("economyUpgrName")
                                           : nullptr;
    // A missing or negative level counts as 0. Level 0 pays 40 coins and level 3 pays 40 + 20 * 3
    // = 100.
    const int level = economy ? std::max(0, economy->CurrentUpgradeLevel()) : 0;
    rewardAmount_ = REWARD_BASE + REWARD_PER_LEVEL * level;
    Ad::RewardVideoButton* button = reward.get();
    if (!button) return;
    // The callback holds its own copies of the money pointer and the amount, not `this`, so it
    // pays the amount offered even if the controller is gone by then.
    button->SetReward(
        [money = moneyData, amount = rewardAmount_] {
            if (money) money->SetMoney(money->Money() + amount);
        },
        rewardAmount_);
}

void CustomizationSkinController::ShowMoney() {
    if (engine::Text* t = moneyText.get()) t->text = moneyData ? std::to_string(moneyData->Money()) : "0";
}

// Must list the same references as the copy constructor, or a clone would keep driving the widgets
// of its source.
void CustomizationSkinController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(customizationRect);
    map.Remap(imageCamera);
    map.Remap(customizationCharAnimator);
    map.Remap(playerModelTransform);
    map.Remap(customizationButton);
    map.Remap(customizationButton2);
    map.Remap(customizationMenu);
    map.Remap(customizationElement);
    map.Remap(rightButtonChangeSkin);
    map.Remap(leftButtonChangeSkin);
    map.Remap(buySkinButton);
    map.Remap(priceText);
    map.Remap(skinNumberText);
    map.Remap(moneyText);
    map.Remap(gameTime);
    map.Remap(magicDress);
    map.Remap(hatDress);
    map.Remap(reward);
    map.Remap(playerCustomization);
}

}  // namespace Mossgrove::Menu::Customization
