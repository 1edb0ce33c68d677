/*
 * Runs the warning before an ad as a coroutine on real time, because the scaled clock stands still
 * meanwhile. Show freezes the game and starts StartingAd, which steps the dots, hides the window,
 * restores the time scale and calls showAd. Update and OnDisable share running_ and previousScale_
 * with it: Update freezes the game again if something resumed it, and OnDisable ends a break early
 * without calling showAd.
 */
#include "game/ad/AdBreakScreen.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Text.h"
#include "game/flow/GameTimeController.h"

namespace Mossgrove::Ad {

// running_ and previousScale_ are left at their defaults, so a copy made during a break starts
// idle.
AdBreakScreen::AdBreakScreen(const AdBreakScreen& o)
    : Behaviour(o),
      window(o.window),
      showAdWarningText(o.showAdWarningText),
      countdownText(o.countdownText),
      timeController(o.timeController) {}

void AdBreakScreen::RemapReferences(const engine::CloneMap& map) {
    map.Remap(window);
    map.Remap(showAdWarningText);
    map.Remap(countdownText);
    map.Remap(timeController);
}

void AdBreakScreen::Start() {
    // Show may come before Start, and hiding the window then would blank a break already running.
    if (!running_)
        if (engine::GameObject* w = window.get()) w->SetActive(false);
    const auto font = engine::Localization::GetFont();
    if (engine::Text* t = showAdWarningText.get()) {
        t->text = engine::Localization::GetTextByKey("showAdWarningText");
        t->font = font;
    }
    if (engine::Text* t = countdownText.get()) t->font = font;
}

void AdBreakScreen::Update() {
    // A scale of 0 is the break's own freeze; storing it would leave the game frozen at the end.
    if (!running_ || engine::Time::timeScale == 0.f) return;
    previousScale_ = engine::Time::timeScale;
    engine::Time::timeScale = 0.f;
}

bool AdBreakScreen::Show(std::function<void()> showAd) {
    if (running_) return false;
    if (engine::GameObject* w = window.get()) w->SetActive(true);
    running_ = true;
    previousScale_ = engine::Time::timeScale;
    engine::Time::timeScale = 0.f;
    SetCountdown("...");
    StartCoroutine(StartingAd(std::move(showAd)));
    return true;
}

void AdBreakScreen::SetCountdown(const char* dots) {
    if (engine::Text* t = countdownText.get()) t->text = dots;
}

engine::Routine AdBreakScreen::StartingAd(std::function<void()> showAd) {
    co_await engine::RealSeconds(STEP_SECONDS);
    SetCountdown("..");
    co_await engine::RealSeconds(STEP_SECONDS);
    SetCountdown(".");
    co_await engine::RealSeconds(STEP_SECONDS);
    if (engine::GameObject* w = window.get()) w->SetActive(false);
    running_ = false;
    // Restored before showAd, so a card that opens from the callback saves the game's real scale
    // and not 0.
    engine::Time::timeScale = previousScale_;
    if (showAd) showAd();
}

void AdBreakScreen::OnDisable() {
    if (!running_) return;
    running_ = false;
    StopAllCoroutines();
    engine::Time::timeScale = previousScale_;
    if (engine::GameObject* w = window.get()) w->SetActive(false);
}

}  // namespace Mossgrove::Ad
