#include "game/player/PlayerAttackTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/player/Player.h"

namespace Mossgrove::Game {

void PlayerAttackTrigger::Start() {
    if (!player) player.Reset(GetComponentInParent<Player>());
    engine::Collider* c = collider();
    if (!c) {
        engine::Debug::LogWarning("PlayerAttackTrigger: no collider on " + gameObject()->name);
        return;
    }
    c->isTrigger = true;
    // A volume that starts inside an attack window (its object was off until the controller
    // opened one) must stay on for that window.
    if (!triggerActive()) SetTriggerActive(false);
}

void PlayerAttackTrigger::OnTargetTouched(engine::Collider& other) {
    IDamagable* target = other.GetComponent<IDamagable>();
    if (!target) return;
    // The controller may open a window (and the volume touch something) before Start ran.
    if (!player) player.Reset(GetComponentInParent<Player>());
    Player* p = player.get();
    target->GetHit(p, p ? p->Damage() : 0.f);
    EnemyAttacked.Invoke(target);
}

void PlayerAttackTrigger::RemapReferences(const engine::CloneMap& map) {
    AttackTrigger::RemapReferences(map);
    map.Remap(player);
}

}  // namespace Mossgrove::Game
