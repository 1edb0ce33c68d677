/*
 * Passes each entry by a collider whose tag contains PLAYER_TAG on to the game state as
 * PlayerReachedPoint, keeping no record of earlier entries.
 */
#include "game/quests/items/QuestPointReached.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameState.h"

namespace Mossgrove::Quests {

void QuestPointReached::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->tag.find(PLAYER_TAG) == std::string::npos) return;
    if (Game::GameState* game = Game::GameState::instance.get()) game->PlayerReachedPoint();
}

}  // namespace Mossgrove::Quests
