/*
 * Hangs the bucket on a bone of the player's animal when enabled, then sets its world rotation
 * anew in every LateUpdate. The two share playerTr: with no player found on enabling, it stays
 * unset and there is no heading to copy.
 */
#include "game/quests/companions/QuestBucket.h"

#include "engine//core/Transform.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameState.h"
#include "game/player/Player.h"

namespace Mossgrove::Quests {

void QuestBucket::OnEnable() {
    Game::GameState* game = Game::GameState::instance.get();
    Game::Player* player = game ? game->player.get() : nullptr;
    if (!player) return;
    playerTr.Reset(player->transform());
    engine::Transform* back = player->transform()->Find(BACK_PATH);
    if (!back) return;
    // With false the bucket does not keep its world pose, and the offsets below are measured from
    // the bone.
    transform()->SetParent(back, false);
    transform()->SetLocalPosition(engine::Vector3(0.f, -0.164f, 0.f));
    transform()->SetLocalRotation(engine::Quat::Euler(0.f, -90.f, 0.f));
}

// After the animal's pose for the frame, so the bone's sway does not tip it.
void QuestBucket::LateUpdate() {
    const engine::Transform* p = playerTr.get();
    if (!p) return;
    transform()->SetRotation(engine::Quat::Euler(0.f, p->eulerAngles().y, 0.f));
}

}  // namespace Mossgrove::Quests
