/*
 * Write and WriteRealtime both go through Show, which switches the object on, sets the text and
 * stops the running fade, and then each starts its own routine. fade_ holds that routine, so only
 * one at a time changes the alpha.
 */
#include "game/flow/popup/GUITextFadeOut.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Mossgrove::Game {

namespace {
// The alpha drops by 1/STEPS per step. Steps are counted whole and timed from the start (not
// wait after wait), so frames that overshoot a step do not add up to a longer fade.
constexpr int STEPS = 100;
constexpr float GAME_STEP_SECONDS = 0.04f;
constexpr float REAL_STEP_SECONDS = 0.05f;
constexpr float REAL_HOLD_SECONDS = 4.f;
}  // namespace

void GUITextFadeOut::Show(const std::string& text) {
    if (objectToFade) objectToFade->SetActive(true);
    if (textUI) textUI->text = text;
    // An old fade left running would keep dimming the new message and hide it too early.
    if (fade_) StopCoroutine(fade_);
    fade_ = {};
}

void GUITextFadeOut::Write(const std::string& text) {
    Show(text);
    fade_ = StartCoroutine(FadeOut());
}

void GUITextFadeOut::WriteRealtime(const std::string& text) {
    Show(text);
    fade_ = StartCoroutine(FadeOutRealtime());
}

void GUITextFadeOut::Reset() {
    if (objectToFade) objectToFade->SetActive(false);
}

void GUITextFadeOut::SetAlpha(float alpha) {
    if (textUI) textUI->color.a = alpha;
}

engine::Routine GUITextFadeOut::FadeOut() {
    SetAlpha(1.f);
    const float start = engine::Time::time;
    for (int i = 0; i < STEPS; ++i) {
        // If step 10, due at 0.40 s, is reached at 0.43 s, the next wait is only 0.01 s, up to
        // 0.44 s.
        co_await engine::Seconds(start + static_cast<float>(i + 1) * GAME_STEP_SECONDS - engine::Time::time);
        // The first step still gives 1 and the last gives 0.01; hiding the object removes the
        // rest.
        SetAlpha(1.f - static_cast<float>(i) / STEPS);
    }
    // Cleared first, since switching the object off may end this routine.
    fade_ = {};
    if (objectToFade) objectToFade->SetActive(false);
}

engine::Routine GUITextFadeOut::FadeOutRealtime() {
    SetAlpha(1.f);
    // Lies at the end of the hold, so the steps fall between 4.05 s and 9 s after the call.
    const float start = engine::Time::realtimeSinceStartup() + REAL_HOLD_SECONDS;
    co_await engine::RealSeconds(REAL_HOLD_SECONDS);
    for (int i = 0; i < STEPS; ++i) {
        co_await engine::RealSeconds(start + static_cast<float>(i + 1) * REAL_STEP_SECONDS -
                                     engine::Time::realtimeSinceStartup());
        SetAlpha(1.f - static_cast<float>(i) / STEPS);
    }
    fade_ = {};
    if (objectToFade) objectToFade->SetActive(false);
}

void GUITextFadeOut::RemapReferences(const engine::CloneMap& map) {
    map.Remap(textUI);
    map.Remap(objectToFade);
}

}  // namespace Mossgrove::Game
