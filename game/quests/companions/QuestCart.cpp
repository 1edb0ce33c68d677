/*
 * Moves the cart to the player and ties its joint to the player's body, which is held kinematic
 * until the next frame. OnEnable starts the hold, ReleaseBody ends it, and OnDisable undoes
 * whatever is still in force.
 */
#include "game/quests/companions/QuestCart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/GameState.h"
#include "game/player/Player.h"

namespace Mossgrove::Quests {

void QuestCart::OnEnable() {
    Game::GameState* game = Game::GameState::instance.get();
    Game::Player* player = game ? game->player.get() : nullptr;
    engine::Rigidbody* body = player ? player->GetComponent<engine::Rigidbody>() : nullptr;
    playerRb_.Reset(body);
    if (!body) return;
    // Held before the cart jumps and the joint connects, so the joint's first pull cannot fling
    // the animal.
    body->SetIsKinematic(true);
    heldKinematic_ = true;
    transform()->SetPositionAndRotation(player->transform()->position(), player->transform()->rotation());
    if (engine::Joint* j = joint.get()) {
        // Left on, this would let the physics replace the anchor set below.
        j->autoConfigureConnectedAnchor = false;
        j->connectedAnchor = connectedAnchor;
        j->connectedBody.Reset(body);
    }
    StartCoroutine(ReleaseBody());
}

engine::Routine QuestCart::ReleaseBody() {
    co_await engine::NextFrame();
    if (engine::Rigidbody* body = playerRb_.get()) body->SetIsKinematic(false);
    heldKinematic_ = false;
}

void QuestCart::OnDisable() {
    // Covers a cart switched off before ReleaseBody resumed, which would otherwise leave the
    // player's body kinematic.
    if (engine::Rigidbody* body = playerRb_.get(); body && heldKinematic_) body->SetIsKinematic(false);
    heldKinematic_ = false;
    if (engine::Joint* j = joint.get()) j->connectedBody.Reset();
}

}  // namespace Mossgrove::Quests
