/*
 * Score awards arrive through the game state's ScoresChanged event, which Start subscribes to and
 * OnDestroy leaves. Each award updates the combo count, writes the multiplied points back to the
 * game state, redraws the total and restarts the fade coroutine, which hides the display at the
 * end. The combo and the fade both run on engine::Time::time.
 */
#include "game/hud/GUIComboCounter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameState.h"
#include "game/hud/TextFlash.h"

namespace Mossgrove::Game {

GUIComboCounter::GUIComboCounter(const GUIComboCounter& o)
    : Behaviour(o),
      totalScores(o.totalScores),
      comboText(o.comboText),
      comboTextStatic(o.comboTextStatic),
      comboHitDisplay(o.comboHitDisplay),
      comboHitImage(o.comboHitImage),
      comboCooldown(o.comboCooldown) {}

void GUIComboCounter::RemapReferences(const engine::CloneMap& map) {
    map.Remap(totalScores);
    map.Remap(comboText);
    map.Remap(comboTextStatic);
    map.Remap(comboHitDisplay);
    map.Remap(comboHitImage);
}

void GUIComboCounter::Start() {
    newScoreAdding = false;
    comboCount = 0;
    // Read before RefreshScoreText starts its green flash, so the colour flashed back to is the
    // text's own.
    if (totalScores) totalScoresStartColor = totalScores->color;
    RefreshScoreText();
    if (comboText) comboText->text.clear();
    if (comboHitDisplay) comboHitDisplay->SetActive(false);
    lastTimeBotDied = engine::Time::time;
    // Kept so that OnDestroy unsubscribes from this same object even if GameState::instance has
    // changed by then.
    subscribed_ = GameState::instance;
    if (GameState* state = subscribed_.get())
        state->ScoresChanged.Add(this, &GUIComboCounter::OnScoresChanged);
}

void GUIComboCounter::OnDestroy() {
    if (GameState* state = subscribed_.get())
        state->ScoresChanged.Remove(this, &GUIComboCounter::OnScoresChanged);
    subscribed_.Reset();
}

void GUIComboCounter::OnScoresChanged(int award) {
    newScoreAdding = true;
    const float now = engine::Time::time;
    // A gap of exactly comboCooldown still continues the combo. With 3 seconds, awards of 10 at
    // times 5, 7 and 11 count 1, 2 and 1 and add 10, 20 and 10.
    if (now - lastTimeBotDied > comboCooldown)
        comboCount = 1;
    else
        comboCount += 1;
    lastTimeBotDied = now;
    if (GameState* state = subscribed_.get()) state->SetScores(state->Scores() + award * comboCount);
    RefreshScoreText();
    if (comboHitDisplay) comboHitDisplay->SetActive(true);
    if (comboText) comboText->text = std::to_string(comboCount);
    // Left running, the older fade would hide the display at the end of its own cool-down, in the
    // middle of the new one.
    if (fade_) StopCoroutine(fade_);
    fade_ = StartCoroutine(FadeInComboInfo());
}

void GUIComboCounter::RefreshScoreText() {
    engine::Text* t = totalScores.get();
    if (!t) return;
    const GameState* state = subscribed_ ? subscribed_.get() : GameState::instance.get();
    t->text = std::to_string(state ? state->Scores() : 0);
    FlashColor(t, engine::Color::green(), 0.4f, totalScoresStartColor, 0.2f);
}

void GUIComboCounter::SetComboAlpha(float alpha) {
    // The steps run on to comboCooldown, so with 3 seconds those after the first second ask for
    // alphas down to about -2.
    if (alpha < 0.f) alpha = 0.f;
    if (comboHitImage) comboHitImage->color.a = alpha;
    if (comboText) comboText->color.a = alpha;
    if (comboTextStatic) comboTextStatic->color.a = alpha;
}

engine::Routine GUIComboCounter::FadeInComboInfo() {
    newScoreAdding = false;
    SetComboAlpha(1.f);
    // Steps counted whole and timed from the start, so frames overshooting a step do not stretch
    // the cool-down.
    const float start = engine::Time::time;
    for (int i = 0;; ++i) {
        const float step = static_cast<float>(i) * FADE_STEP;
        if (!(step < comboCooldown)) break;
        SetComboAlpha(1.f - step);
        if (newScoreAdding) break;
        co_await engine::Seconds(start + static_cast<float>(i + 1) * FADE_STEP - engine::Time::time);
    }
    if (comboHitDisplay) comboHitDisplay->SetActive(false);
}

}  // namespace Mossgrove::Game
