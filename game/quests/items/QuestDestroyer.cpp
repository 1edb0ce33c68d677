/*
 * Moves its own object under the player's head bone each time it is enabled, and leaves it where
 * it was if the game state, player or bone cannot be found.
 */
#include "game/quests/items/QuestDestroyer.h"

#include "engine//core/Transform.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameState.h"
#include "game/player/Player.h"

namespace Mossgrove::Quests {

void QuestDestroyer::OnEnable() {
    Game::GameState* game = Game::GameState::instance.get();
    Game::Player* player = game ? game->player.get() : nullptr;
    engine::Transform* head = player ? player->transform()->Find(HEAD_PATH) : nullptr;
    if (!head) return;
    transform()->SetParent(head, false);
    // The local pose is cleared so the object sits exactly on the bone.
    transform()->SetLocalPosition(engine::Vector3(0.f));
    transform()->SetLocalRotation(engine::Quaternion(1.f, 0.f, 0.f, 0.f));
}

}  // namespace Mossgrove::Quests
