/*
 * Fills and opens a message window, pauses the game and undoes both when a button is pressed.
 * ShowWithPause prepares the buttons and texts before the window appears; CloseClicked starts
 * Close, which resumes the game one frame later and then invokes MessageShown. closing_ marks the
 * frame between, in which the window is still visible but counts as closed.
 */
#include "game/messages/GameMessage.h"

#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameTimeController.h"

namespace Mossgrove::Game {

void GameMessage::ShowWithPause(const std::string& v, const std::string& shortDescripton) {
    if (engine::Text* s = shortDescriptionText.get()) s->gameObject()->SetActive(true);
    SetupButtons();
    if (engine::Text* t = messageText.get()) {
        t->text = engine::Localization::GetTextByKey(v);
        t->font = engine::Localization::GetFont();
    }
    if (engine::Text* s = shortDescriptionText.get()) {
        s->text =
            shortDescripton.empty() ? std::string() : engine::Localization::GetTextByKey(shortDescripton);
        s->font = engine::Localization::GetFont();
    }
    if (engine::GameObject* w = messageObject.get()) w->SetActive(true);
    // Left true, this would make CloseClicked ignore both buttons.
    closing_ = false;
    if (GameTimeController* t = timeController.get()) t->Pause();
}

void GameMessage::ChangeShortMessagePosition(float height) {
    engine::Text* s = shortDescriptionText.get();
    engine::RectTransform* rect = s ? s->rectTransform() : nullptr;
    if (!rect) return;
    // Only the height changes; the horizontal position is kept.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, height});
}

void GameMessage::SetupButtons() {
    for (engine::Button* b : {closeButton.get(), closeButton2.get()}) {
        if (!b) continue;
        b->onClick.RemoveAllListeners();
        // Closing is the buttons' own wiring, not a listener of the moment: a step that clears
        // the code-added listeners of these buttons must not strand the window open.
        if (!wired_) b->onClick.AddPersistentListener(this, &GameMessage::CloseClicked);
    }
    // Set after the loop so that both buttons get the closing listener, and only once however
    // often a message is shown.
    wired_ = true;
}

void GameMessage::InvokeCloseButton() {
    // Goes through the button's event, so listeners added by other code run as they would on a
    // press.
    if (engine::Button* b = closeButton.get()) b->onClick.Invoke();
}

bool GameMessage::IsOpen() const {
    const engine::GameObject* w = messageObject.get();
    return w && w->activeSelf() && !closing_;
}

void GameMessage::CloseClicked() {
    if (closing_ || !IsOpen()) return;
    // Set before the coroutine starts, so a second press in the same frame cannot start another
    // Close and invoke MessageShown twice.
    closing_ = true;
    StartCoroutine(Close());
}

engine::Routine GameMessage::Close() {
    // The press's own frame stays paused: what reacts to the press sees the game still stopped.
    co_await engine::NextFrame();
    if (GameTimeController* t = timeController.get()) t->Resume();
    if (engine::GameObject* w = messageObject.get()) w->SetActive(false);
    closing_ = false;
    // Comes last so that a listener may show the next message at once: its pause and its window
    // are not undone by the lines above.
    MessageShown.Invoke();
}

void GameMessage::RemapReferences(const engine::CloneMap& map) {
    map.Remap(messageObject);
    map.Remap(messageText);
    map.Remap(shortDescriptionText);
    map.Remap(closeButton);
    map.Remap(closeButton2);
    map.Remap(timeController);
}

}  // namespace Mossgrove::Game
