/*
 * Counts a quest item on its first touch by a destroyer, gives it a physics impulse and hides it
 * after a delay. OnTriggerEnter does the counting and the push, then starts Vanish. The object
 * stays active in between, so the destroyed flag is what keeps later touches from counting again.
 */
#include "game/quests/items/QuestDestroyItem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameState.h"
#include "game/flow/popup/PopupController.h"
#include "game/quests/arrow/IArrowTarget.h"
#include "game/sound/SoundController.h"

namespace Mossgrove::Quests {

void QuestDestroyItem::Start() {
    destroyed = false;
    if (!popupController) popupController.Reset(engine::FindObjectOfType<Game::PopupController>());
}

void QuestDestroyItem::OnDisable() {
    // Also cancels a pending Vanish, so an item switched off within the 3 s is not hidden by an
    // old timer later.
    StopAllCoroutines();
}

void QuestDestroyItem::OnTriggerEnter(engine::Collider& other) {
    if (destroyed || other.gameObject()->tag.find(DESTROYER_TAG) == std::string::npos) return;
    if (IArrowTarget* target = GetComponent<IArrowTarget>()) target->SetIsActive(false);
    if (showPopup)
        if (Game::PopupController* popup = popupController.get())
            popup->Show(transform()->position(), "+1", popupColor, 2.f, 0.f);
    if (Game::GameState* game = Game::GameState::instance.get()) game->GotItem(itemName);
    if (Sound::SoundController* sound = Sound::SoundController::Instance(); sound && !soundOnCollect.empty())
        sound->Play(soundOnCollect, 1.f, 1.f);

    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    // An item placed without a body gets one here, since the impulse needs something to act on.
    if (!body) body = gameObject()->AddComponent<engine::Rigidbody>();
    body_.Reset(body);
    const engine::Vector3 away =
        other.transform()->position() + engine::Vector3(0.f, 2.f, 0.f) - transform()->position();
    const float length = glm::length(away);
    // Two coinciding points give a length near 0; a zero direction then avoids the division and
    // the impulse is nil.
    const engine::Vector3 dir = length < 0.00001f ? engine::Vector3(0.f) : away / length;
    body->AddForce(dir * IMPULSE, engine::ForceMode::Impulse);
    destroyed = true;
    StartCoroutine(Vanish());
}

engine::Routine QuestDestroyItem::Vanish() {
    co_await engine::Seconds(VANISH_AFTER);
    if (body_) gameObject()->SetActive(false);
}

}  // namespace Mossgrove::Quests
