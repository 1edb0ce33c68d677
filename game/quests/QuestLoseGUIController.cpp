/*
 * Shows the lost-quest message over a stopped game and lets the player go on. Show stops time,
 * opens the window and shrinks the continue button to nothing; Update then grows the button, and a
 * click on it reaches Continue, which starts time again and hides the window. Show sets growing_
 * and Update clears it once the button has its full size.
 */
#include "game/quests/QuestLoseGUIController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameTimeController.h"

namespace Mossgrove::Data::Levels {

QuestLoseGUIController::QuestLoseGUIController(const QuestLoseGUIController& o)
    : Behaviour(o),
      gameTime(o.gameTime),
      loseGUIwindow(o.loseGUIwindow),
      loseText(o.loseText),
      continueButton(o.continueButton) {}

void QuestLoseGUIController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(gameTime);
    map.Remap(loseGUIwindow);
    map.Remap(loseText);
    map.Remap(continueButton);
}

void QuestLoseGUIController::Start() {
    if (engine::Button* b = continueButton.get())
        b->onClick.AddListener(this, &QuestLoseGUIController::Continue);
}

void QuestLoseGUIController::OnDestroy() {
    if (engine::Button* b = continueButton.get())
        b->onClick.RemoveListener(this, &QuestLoseGUIController::Continue);
}

bool QuestLoseGUIController::IsOpen() const {
    const engine::GameObject* w = loseGUIwindow.get();
    return w && w->activeSelf();
}

void QuestLoseGUIController::Show(const std::string& v) {
    if (Game::GameTimeController* t = gameTime.get())
        t->Pause();
    else
        engine::Time::timeScale = 0.f;
    if (engine::GameObject* w = loseGUIwindow.get()) w->SetActive(true);
    if (engine::Text* t = loseText.get()) t->text = v;
    if (engine::Button* b = continueButton.get())
        b->transform()->SetLocalScale(engine::Vector3(0.f, 0.f, 1.f));
    // Unscaled time is used here and in Update because the game clock stands still while the
    // window is open.
    shownAt_ = engine::Time::unscaledTime;
    growing_ = true;
}

void QuestLoseGUIController::Continue() {
    if (Game::GameTimeController* t = gameTime.get())
        t->Resume();
    else
        engine::Time::timeScale = 1.f;
    if (engine::GameObject* w = loseGUIwindow.get()) w->SetActive(false);
}

void QuestLoseGUIController::Update() {
    if (!growing_) return;
    // Negative during the delay, which clamps to 0; halfway through CONTINUE_GROW it gives 0.5,
    // and from its end on 1.
    const float p =
        std::clamp((engine::Time::unscaledTime - shownAt_ - CONTINUE_DELAY) / CONTINUE_GROW, 0.f, 1.f);
    if (engine::Button* b = continueButton.get()) b->transform()->SetLocalScale(engine::Vector3(p, p, 1.f));
    // Cleared after the scale is written, so the last write is exactly 1.
    if (p >= 1.f) growing_ = false;
}

}  // namespace Mossgrove::Data::Levels
