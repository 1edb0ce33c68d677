/*
 * Keeps a list of damageable targets from trigger enter and exit events, and Attack spends its hit
 * on the first living one.
 */
#include "game/player/CharacterDamager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Mossgrove::Game {

namespace {
// The engine's vector equality: within 1e-5 on each axis, squared distance below 1e-10.
bool SamePlace(const engine::Vector3& a, const engine::Vector3& b) {
    // A gap of 0.000005 on one axis gives 2.5e-11 and counts as the same place; 0.00002 gives
    // 4e-10 and does not.
    const engine::Vector3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}
}  // namespace

void CharacterDamager::Start() {
    damagables.clear();
}

void CharacterDamager::OnTriggerEnter(engine::Collider& other) {
    IDamagable* target = other.GetComponent<IDamagable>();
    if (!target) return;
    engine::Transform* owner = character.get();
    engine::Transform* at = target->Position();
    // If the owner or the target's transform is missing, the test is skipped and the target is
    // listed.
    if (owner && at && SamePlace(at->position(), owner->position())) return;
    damagables.emplace_back(target);
}

void CharacterDamager::OnTriggerExit(engine::Collider& other) {
    IDamagable* target = other.GetComponent<IDamagable>();
    if (!target) return;
    auto it = std::find_if(damagables.begin(), damagables.end(),
                           [&](const engine::Ref<IDamagable>& r) { return r.get() == target; });
    // Removes one entry per exit, which balances the one added per enter.
    if (it != damagables.end()) damagables.erase(it);
}

void CharacterDamager::Attack(IDamagable* damager, float damage) {
    if (damagables.empty()) return;
    for (std::size_t i = 0; i < damagables.size(); ++i) {
        IDamagable* target = damagables[i].get();
        if (!target || target->IsDead()) continue;
        // A multiplier of 1.5 and damage of 10 hit for 15.
        target->GetHit(damager, weaponMultiplierDamage * damage);
        return;
    }
    // Reached only when the loop found nobody alive.
    std::erase_if(damagables, [](const engine::Ref<IDamagable>& r) { return !r || r->IsDead(); });
}

}  // namespace Mossgrove::Game
