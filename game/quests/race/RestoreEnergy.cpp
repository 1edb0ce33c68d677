/*
 * Refills the player's energy when a player-tagged collider enters, shows a popup, plays a sound
 * and then deactivates the pickup. Start looks up a popup controller if none was assigned; without
 * one, the refill and the sound still happen.
 */
#include "game/quests/race/RestoreEnergy.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameState.h"
#include "game/flow/popup/PopupController.h"
#include "game/player/Player.h"
#include "game/sound/SoundController.h"

namespace Mossgrove::Quests {

void RestoreEnergy::Start() {
    if (!popup) popup.Reset(engine::FindObjectOfType<Game::PopupController>());
}

void RestoreEnergy::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->tag.find(PLAYER_TAG) == std::string::npos) return;
    Game::GameState* game = Game::GameState::instance.get();
    Game::Player* player = game ? game->player.get() : nullptr;
    // Leaving here keeps the pickup active, so it is not used up when there is no player to
    // refill.
    if (!player) return;
    player->SetEnergy(player->MaxEnergy());
    if (Game::PopupController* p = popup.get()) {
        const engine::Transform* t = player->transform();
        p->Show(t->position() + t->forward() * 4.f, engine::Localization::GetTextByKey(TEXT_KEY),
                engine::Color(0.f, 1.f, 1.f, 1.f), 2.f, 0.7f);
    }
    if (Sound::SoundController* sound = Sound::SoundController::Instance()) sound->Play(SOUND, 1.f, 1.f);
    gameObject()->SetActive(false);
}

}  // namespace Mossgrove::Quests
