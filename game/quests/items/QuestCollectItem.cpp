/*
 * Turns the player's touch into one collected item: the arrow target is switched off, the popup
 * shown, the item reported to the game state and the sound played, and then the object deactivates
 * itself. Each of those helpers is optional and skipped when absent.
 */
#include "game/quests/items/QuestCollectItem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameState.h"
#include "game/flow/popup/PopupController.h"
#include "game/quests/arrow/IArrowTarget.h"
#include "game/sound/SoundController.h"

namespace Mossgrove::Quests {

void QuestCollectItem::Start() {
    if (!popupController) popupController.Reset(engine::FindObjectOfType<Game::PopupController>());
}

void QuestCollectItem::OnTriggerEnter(engine::Collider& other) {
    // A substring match, so a tag that merely contains "Player" counts as well.
    if (other.gameObject()->tag.find(PLAYER_TAG) == std::string::npos) return;
    if (IArrowTarget* target = GetComponent<IArrowTarget>()) target->SetIsActive(false);
    if (Game::PopupController* popup = popupController.get())
        popup->Show(transform()->position(),
                    localized ? engine::Localization::GetTextByKey(popupString) : popupString, popupColor,
                    2.f, 0.f);
    if (Game::GameState* game = Game::GameState::instance.get()) game->GotItem(itemName);
    if (Sound::SoundController* sound = Sound::SoundController::Instance(); sound && !soundOnCollect.empty())
        sound->Play(soundOnCollect, 1.f, 1.f);
    // Comes last because the steps above still use this object, and no flag guards against a
    // second touch.
    gameObject()->SetActive(false);
}

}  // namespace Mossgrove::Quests
