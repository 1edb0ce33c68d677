/*
 * Heals through GameState when the pack is collected, with a popup and the same sound key as the
 * coin.
 */
#include "game/items/HealthPackItem.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/flow/GameState.h"
#include "game/flow/popup/PopupController.h"
#include "game/items/ItemController.h"
#include "game/sound/SoundController.h"

namespace Mossgrove::Game {

void HealthPackItem::Interract() {
    ItemController* controller = itemController.get();
    // HEALTH_STR is a literal of its own, not built from HEALTH, so a change to the amount has to
    // be made in both.
    if (PopupController* popup = controller ? controller->popup.get() : nullptr)
        popup->Show(transform()->position(), HEALTH_STR, engine::Color(0.f, 1.f, 0.f, 1.f), 2.f, 0.f);
    if (GameState* state = GameState::instance.get()) state->AddHealth(HEALTH);
    if (Sound::SoundController* sound = Sound::SoundController::Instance())
        sound->Play("coin", engine::Random::Range(0.8f, 1.2f), engine::Random::Range(0.8f, 1.2f));
}

}  // namespace Mossgrove::Game
