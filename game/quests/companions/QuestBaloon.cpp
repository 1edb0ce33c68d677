/*
 * Ties the balloon to the player's body while it is enabled. OnEnable freezes the body, lowers its
 * mass, moves the balloon above the tongue and hands the body to the joint; ReleaseBody unfreezes
 * it a frame later. OnDisable gives the mass back through playerRb, which is empty when no player
 * body was found.
 */
#include "game/quests/companions/QuestBaloon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/flow/GameState.h"
#include "game/player/Player.h"

namespace Mossgrove::Quests {

void QuestBaloon::RemapReferences(const engine::CloneMap& map) {
    map.Remap(joint);
    map.Remap(line);
    map.Remap(lineStart);
}

void QuestBaloon::OnEnable() {
    Game::GameState* game = Game::GameState::instance.get();
    Game::Player* player = game ? game->player.get() : nullptr;
    engine::Rigidbody* body = player ? player->GetComponent<engine::Rigidbody>() : nullptr;
    playerRb.Reset(body);
    if (!body) return;
    body->SetIsKinematic(true);
    heldKinematic_ = true;
    // Saved before the mass is overwritten, since OnDisable restores this value.
    playerInitialMass = body->mass();
    body->SetMass(LIGHT_MASS);
    engine::Transform* tongue = player->transform()->Find(TONGUE_PATH);
    // An animal without that bone path is tied at its root transform instead.
    tongueTr.Reset(tongue ? tongue : player->transform());
    transform()->SetPosition(tongueTr->position() + engine::Vector3(0.f, 1.f, 0.f));
    if (engine::Joint* j = joint.get()) j->connectedBody.Reset(body);
    StartCoroutine(ReleaseBody());
}

engine::Routine QuestBaloon::ReleaseBody() {
    co_await engine::NextFrame();
    // The reference is read again after the wait, as the body may be gone by then.
    if (engine::Rigidbody* body = playerRb.get()) body->SetIsKinematic(false);
    heldKinematic_ = false;
}

void QuestBaloon::OnDisable() {
    engine::Rigidbody* body = playerRb.get();
    if (!body) return;
    body->SetMass(playerInitialMass);
    // Gone within its first frame: the body must not stay frozen for good.
    if (heldKinematic_) body->SetIsKinematic(false);
    heldKinematic_ = false;
    if (engine::Joint* j = joint.get()) j->connectedBody.Reset();
}

void QuestBaloon::FixedUpdate() {
    // A lift of zero or less turns the push off.
    if (lift <= 0.f) return;
    if (auto* own = GetComponent<engine::Rigidbody>()) own->AddForce(engine::Vector3(0.f, lift, 0.f));
}

// After the animal's pose for the frame, so the string ends at the tongue where it is drawn.
void QuestBaloon::LateUpdate() {
    engine::LineRenderer* l = line.get();
    const engine::Transform* top = lineStart.get();
    const engine::Transform* tongue = tongueTr.get();
    if (!l || !top || !tongue) return;
    // The string is one straight segment, so the line needs exactly two points before they are
    // set.
    if (l->positionCount() != 2) l->SetPositionCount(2);
    l->SetPosition(0, top->position());
    l->SetPosition(1, tongue->position());
}

}  // namespace Mossgrove::Quests
