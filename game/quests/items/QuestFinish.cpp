/*
 * Turns a trigger entry by a collider whose tag contains PLAYER_TAG into a LevelFinished call on
 * the game state, when one exists.
 */
#include "game/quests/items/QuestFinish.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameState.h"

namespace Mossgrove::Quests {

void QuestFinish::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->tag.find(PLAYER_TAG) == std::string::npos) return;
    if (Game::GameState* game = Game::GameState::instance.get()) game->LevelFinished();
}

}  // namespace Mossgrove::Quests
