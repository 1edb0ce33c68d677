/*
 * Win does the whole opening in one call: it stops time, shows the window, pays, saves and keeps a
 * reference to the quest controller. After that Update runs the window from openedAt_, measured on
 * the unscaled clock because the time scale is 0. It poses the stars, asks for one interstitial
 * and locks the resume button during an ad break. Reward pays again from the amounts Win stored,
 * and Resume ends the cycle by restarting time and finishing the quest.
 */
#include "game/flow/GameStateFinish.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ad/AdBreakScreen.h"
#include "game/ad/RewardVideoButton.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/data/SaveData.h"
#include "game/flow/GameState.h"
#include "game/flow/GameTimeController.h"
#include "game/levels/Level.h"
#include "game/quests/QuestController.h"
#include "game/sound/SoundController.h"
#include "game/upgrades/UpgradeData.h"
#include "game/upgrades/UpgradeInfo.h"
#include "game/utils/StarReveal.h"

namespace Mossgrove::Game {

// Copies the references only. The amounts, the kept quest, the opening time and both flags take
// their defaults, so a clone made while the window is open has no ad or animation pending.
GameStateFinish::GameStateFinish(const GameStateFinish& o)
    : Behaviour(o),
      winMenu(o.winMenu),
      time(o.time),
      moneyText(o.moneyText),
      xpText(o.xpText),
      resumeButton(o.resumeButton),
      doubleRewardButton(o.doubleRewardButton),
      resumeButtonRectTr(o.resumeButtonRectTr),
      star1(o.star1),
      star2(o.star2),
      star3(o.star3) {}

// Covers the same references as the copy constructor; a new reference field has to be added in
// both places.
void GameStateFinish::RemapReferences(const engine::CloneMap& map) {
    map.Remap(winMenu);
    map.Remap(time);
    map.Remap(moneyText);
    map.Remap(xpText);
    map.Remap(resumeButton);
    map.Remap(doubleRewardButton);
    map.Remap(resumeButtonRectTr);
    map.Remap(star1);
    map.Remap(star2);
    map.Remap(star3);
}

std::int32_t GameStateFinish::RewardWithBonus(std::int32_t reward, int economyLevel) {
    // The product is formed in whole numbers and only then scaled. Reward 130 at level 3 gives 390
    // × 0.05 = 19.5, floored to 19, so 149 is paid; level 0 leaves the reward as it is.
    const float bonus = static_cast<float>(economyLevel * reward) * 0.05f;
    return reward + static_cast<std::int32_t>(std::floor(bonus));
}

bool GameStateFinish::IsOpen() const {
    const engine::GameObject* w = winMenu.get();
    return w && w->activeSelf();
}

void GameStateFinish::Win(Data::Levels::QuestController& questController,
                          const Data::Levels::Level& currentQuest) {
    // The controller also fires PauseE for its listeners; without one, only the time scale is
    // stopped.
    if (GameTimeController* t = time.get())
        t->Pause();
    else
        engine::Time::timeScale = 0.f;
    if (engine::GameObject* w = winMenu.get()) w->SetActive(true);

    Data::GameData* data = Data::GameData::Instance();
    // Stays 0 when the data or the upgrade is not found, and the plain reward is paid.
    int economy = 0;
    if (data && data->upgradeData)
        if (const auto* up = data->upgradeData->GetUpgradeByName(ECONOMY_UPGRADE))
            economy = up->CurrentUpgradeLevel();
    // Kept in fields because Reward pays the same amounts later, when the level is no longer at
    // hand.
    currentReward = RewardWithBonus(currentQuest.reward, economy);
    currentXpReward = currentQuest.xpReward;
    if (engine::Text* t = moneyText.get()) t->text = std::to_string(currentReward);
    if (engine::Text* t = xpText.get()) t->text = std::to_string(currentXpReward);
    // Reward hides this button after paying and refuses to pay while it is hidden, so each win has
    // to switch it on again.
    if (Ad::RewardVideoButton* b = doubleRewardButton.get()) {
        b->SetReward([this] { Reward(); });
        b->gameObject()->SetActive(true);
    }
    if (data && data->moneyData) data->moneyData->SetMoney(data->moneyData->Money() + currentReward);
    // A level gained here opens the level-up window over this one.
    if (GameState* game = GameState::instance.get()) game->AddXpToPlayer(currentXpReward);

    // Set before Animate, which measures from it. The direct call poses the stars at time zero in
    // this very frame instead of leaving them as they were until the next Update.
    openedAt_ = engine::Time::unscaledTime;
    animating_ = true;
    Animate();
    if (Sound::SoundController* sound = Sound::SoundController::Instance()) sound->Play(WIN_SND, 1.f, 1.f);
    if (data && data->saveData) data->saveData->Save();

    // Held until Resume, which calls FinishQuest on it.
    quest_.Reset(&questController);
    if (engine::Button* b = resumeButton.get()) {
        // The window is used again for later quests; without this, each win would add one more
        // Resume handler to the button.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener([this] { Resume(); });
    }
    adPending_ = true;
}

void GameStateFinish::Resume() {
    // A second click finds the window closed and does nothing, so the quest is not finished twice.
    if (!IsOpen()) return;
    if (GameTimeController* t = time.get())
        t->Resume();
    else
        engine::Time::timeScale = 1.f;
    // Closed before FinishQuest runs, so a nested Resume from there would stop at the check above.
    if (engine::GameObject* w = winMenu.get()) w->SetActive(false);
    if (Data::Levels::QuestController* c = quest_.get()) c->FinishQuest();
    quest_.Reset();
}

void GameStateFinish::Reward() {
    Ad::RewardVideoButton* b = doubleRewardButton.get();
    // The button is gone after its first payment: a second call pays nothing.
    if (!b || !b->gameObject()->activeSelf()) return;
    Data::GameData* data = Data::GameData::Instance();
    if (data && data->moneyData) data->moneyData->SetMoney(data->moneyData->Money() + currentReward);
    if (GameState* game = GameState::instance.get()) game->AddXpToPlayer(currentXpReward);
    // Shows both payments together: 149 from Win and 149 from here read 298.
    if (engine::Text* t = moneyText.get()) t->text = std::to_string(2 * currentReward);
    if (engine::Text* t = xpText.get()) t->text = std::to_string(2 * currentXpReward);
    b->gameObject()->SetActive(false);
}

void GameStateFinish::OnDestroy() {
    adPending_ = false;
    animating_ = false;
}

void GameStateFinish::Update() {
    // The interstitial's warning puts back the time scale it found (0, under this window): resuming
    // beneath it would leave the game frozen once it ends.
    if (IsOpen())
        if (engine::Button* b = resumeButton.get()) {
            // With no GameState or no ad screen there is nothing to wait for, and the button stays
            // usable.
            const GameState* game = GameState::instance.get();
            const Ad::AdBreakScreen* adBreak = game ? game->adBreak.get() : nullptr;
            b->interactable = !adBreak || !adBreak->running();
        }
    // Scaled time would never get there while the window holds the game still. The flag drops
    // before the request, so each win asks only once, whatever comes of it.
    if (adPending_ && engine::Time::unscaledTime - openedAt_ >= AD_AFTER) {
        adPending_ = false;
        if (GameState* game = GameState::instance.get()) game->ShowInterstitialMobileAd();
    }
    if (animating_) Animate();
}

// Poses the stars and the resume button for the real time since opening. The result of Pose
// becomes animating_, so Update stops calling once it returns false.
void GameStateFinish::Animate() {
    static constexpr Utils::StarReveal kReveal{STAR_DELAYS, STAR_SECONDS, STAR_START_SCALE, RESUME_DELAY,
                                               RESUME_GROW};
    engine::Image* const stars[3] = {star1.get(), star2.get(), star3.get()};
    engine::RectTransform* button = resumeButtonRectTr.get();
    animating_ =
        kReveal.Pose(stars, button ? button->transform() : nullptr, engine::Time::unscaledTime - openedAt_);
}

}  // namespace Mossgrove::Game
