/*
 * Events drive this HUD: the money store, the player and the player's skills call the Refresh
 * methods, which read the current value and write it to a text or a bar. OnEnable subscribes and
 * OnDisable unsubscribes, each through a stored reference to what was subscribed to, while the
 * experience waits for Start the first time. The countdown is a coroutine that OnDisable stops, so
 * its progress lives in the countdown fields and OnEnable starts it again from them.
 */
#include "game/hud/HUDController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/flow/GameState.h"
#include "game/flow/GameTime.h"
#include "game/hud/TextFlash.h"
#include "game/player/Player.h"

namespace Mossgrove::Game {

namespace {
// The test is negated so that a NaN maximum gives 0, as zero and negative ones do. 30 of 120 gives
// 0.25, and 150 of 120 is held at 1.
float Fraction(float value, float max) {
    if (!(max > 0.f)) return 0.f;
    return std::clamp(value / max, 0.f, 1.f);
}
}  // namespace

// Copies the references only: subscriptions, countdown and cached skills start empty in a clone,
// whose own OnEnable and Start set them up.
HUDController::HUDController(const HUDController& o)
    : Behaviour(o),
      xpBarFill(o.xpBarFill),
      levelTimerText(o.levelTimerText),
      foodText(o.foodText),
      coinsText(o.coinsText),
      healthImage(o.healthImage),
      energyImage(o.energyImage),
      player(o.player) {}

void HUDController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(xpBarFill);
    map.Remap(levelTimerText);
    map.Remap(foodText);
    map.Remap(coinsText);
    map.Remap(healthImage);
    map.Remap(energyImage);
    map.Remap(player);
}

void HUDController::OnEnable() {
    if (Data::GameData* data = Data::GameData::Instance()) money_ = data->moneyData;
    if (money_) {
        money_->MoneyChanged.Add(this, &HUDController::RefreshCoins);
        money_->FoodChanged.Add(this, &HUDController::RefreshFood);
    }
    subscribedPlayer_ = player;
    if (Player* p = subscribedPlayer_.get()) {
        p->HealthChanged.Add(this, &HUDController::RefreshHealth);
        p->EnergyChanged.Add(this, &HUDController::RefreshEnergy);
    }
    // Switched on again after its first frame: follow the experience again too.
    if (started()) {
        SubscribeXp();
        RefreshXp();
    }
    // A countdown that never reached its first frame starts as fresh; one that had been running
    // resumes with the kept part of its second.
    if (countdownOwed_) countdown_ = StartCoroutine(CountDown(countdownFresh_));
}

void HUDController::Start() {
    RefreshCoins();
    RefreshFood();
    RefreshHealth();
    if (engine::Text* t = levelTimerText.get()) t->gameObject()->SetActive(false);
    SubscribeXp();
    RefreshXp();
}

void HUDController::OnDisable() {
    if (money_) {
        money_->MoneyChanged.Remove(this, &HUDController::RefreshCoins);
        money_->FoodChanged.Remove(this, &HUDController::RefreshFood);
        money_.reset();
    }
    if (Player* p = subscribedPlayer_.get()) {
        p->HealthChanged.Remove(this, &HUDController::RefreshHealth);
        p->EnergyChanged.Remove(this, &HUDController::RefreshEnergy);
    }
    subscribedPlayer_.Reset();
    // Must come before the handle is cleared. With the next tick due at 12.0 and the HUD switched
    // off at 11.4, 0.6 seconds are kept; switched on at 20.0, the tick falls due at 20.6.
    if (countdown_) tickLeft_ = std::max(0.f, nextTickAt_ - engine::Time::time);
    StopAllCoroutines();
    countdown_ = {};
    UnsubscribeXp();
}

const std::shared_ptr<Skills::CharacterSkills>& HUDController::PlayerSkill() {
    // Tried again on each call until the skills can be fetched, then kept.
    if (!playerSkill) {
        if (Data::GameData* data = Data::GameData::Instance(); data && data->skillData)
            playerSkill = data->skillData->GetPlayerStats();
    }
    return playerSkill;
}

void HUDController::SubscribeXp() {
    // Start and OnEnable both come here; leaving first keeps RefreshXp from being added twice.
    UnsubscribeXp();
    xpSubscribed_ = PlayerSkill();
    if (xpSubscribed_) xpSubscribed_->XpChanged.Add(this, &HUDController::RefreshXp);
}

void HUDController::UnsubscribeXp() {
    if (xpSubscribed_) xpSubscribed_->XpChanged.Remove(this, &HUDController::RefreshXp);
    xpSubscribed_.reset();
}

void HUDController::RefreshCoins() {
    engine::Text* t = coinsText.get();
    if (!t) return;
    t->text = std::to_string(money_ ? money_->Money() : 0);
    FlashText(t, coinsRest_);
}

void HUDController::RefreshFood() {
    engine::Text* t = foodText.get();
    if (!t) return;
    t->text = std::to_string(money_ ? money_->Food() : 0);
    FlashText(t, foodRest_);
}

void HUDController::FlashText(engine::Text* text, engine::Color& rest) {
    // Any tween running on the text counts as a flash, so the stored colour is replaced only when
    // none is.
    if (!engine::Tween::IsTweening(text)) rest = text->color;
    FlashColor(text, engine::Color::green(), FLASH_SECONDS, rest, FLASH_SECONDS);
}

void HUDController::RefreshHealth() {
    Player* p = player.get();
    if (!p) return;
    // Start calls this too, so a player who begins at 0 health raises Dead at once.
    if (p->Health() <= 0.f) {
        if (GameState* state = GameState::instance.get()) state->Dead.Invoke();
    }
    if (engine::Image* bar = healthImage.get()) bar->fillAmount = Fraction(p->Health(), p->maxHealth);
}

void HUDController::RefreshEnergy() {
    Player* p = player.get();
    if (!p) return;
    if (engine::Image* bar = energyImage.get()) bar->fillAmount = Fraction(p->energy, p->maxEnergy);
}

void HUDController::RefreshXp() {
    engine::RectTransform* fill = xpBarFill.get();
    const auto& skills = PlayerSkill();
    if (!fill || !skills) return;
    // Past the level table the need can be 0 (level 20): the bar shows full.
    const int need = skills->NeedXpForLevelUp();
    const float fraction =
        need > 0 ? Fraction(static_cast<float>(skills->CurrentXp()), static_cast<float>(need)) : 1.f;
    fill->SetAnchorMax(engine::Vector2(fraction, 1.f));
}

void HUDController::StartTimer(float time) {
    if (countdown_) StopCoroutine(std::exchange(countdown_, {}));
    countdownOwed_ = true;
    countdownFresh_ = true;
    countdownLeft_ = time;
    // Off, it starts when switched on (OnEnable); StartCoroutine would drop it.
    if (isActiveAndEnabled()) countdown_ = StartCoroutine(CountDown(true));
}

void HUDController::StopTimer() {
    if (countdown_) StopCoroutine(std::exchange(countdown_, {}));
    // Only an owed countdown has its text hidden; after one that ran out, the text stays as it is.
    const bool owed = std::exchange(countdownOwed_, false);
    countdownFresh_ = false;
    if (engine::Text* t = levelTimerText.get(); t && owed) t->gameObject()->SetActive(false);
}

engine::Routine HUDController::CountDown(bool fresh) {
    if (fresh) {
        // The next frame, also when a quest starts the timer from its Update.
        co_await engine::Until(
            [frame = engine::Time::frameCount] { return engine::Time::frameCount > frame; });
        countdownFresh_ = false;
    }
    if (engine::Text* t = levelTimerText.get()) t->gameObject()->SetActive(true);
    if (!fresh) {
        // Back on: the rest of the second that was running when the HUD went off.
        if (engine::Text* t = levelTimerText.get()) t->text = GameTime(countdownLeft_).ToString();
        if (countdownLeft_ > 0.f) {
            nextTickAt_ = engine::Time::time + tickLeft_;
            co_await engine::Seconds(tickLeft_);
            countdownLeft_ -= 1.f;
        }
    }
    // The time left is checked before each wait: StartTimer(3) goes through 3, 2, 1 and 0 and ends
    // after three ticks, and 2.5 also takes three, ending at -0.5.
    for (;;) {
        if (engine::Text* t = levelTimerText.get()) t->text = GameTime(countdownLeft_).ToString();
        if (countdownLeft_ <= 0.f) {
            // Cleared before TimeIsUp, so that a listener calling StartTimer from there neither
            // stops this running coroutine nor has its new countdown state overwritten.
            countdown_ = {};
            countdownOwed_ = false;
            if (GameState* state = GameState::instance.get()) state->TimeIsUp();
            co_return;
        }
        nextTickAt_ = engine::Time::time + 1.f;
        co_await engine::Seconds(1.f);
        countdownLeft_ -= 1.f;
    }
}

}  // namespace Mossgrove::Game
