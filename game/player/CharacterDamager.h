#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/player/IDamagable.h"

namespace Mossgrove::Game {

// The attack volume of the rigid-body unit: a trigger that lists the damageable things inside it,
// in order of entry, and hits the first living one when asked. A target entering with two colliders
// is listed twice (and must leave with both).
class CharacterDamager : public engine::Behaviour {
public:
    // The owner: a damageable at exactly its position is its own body and is never listed.
    engine::Ref<engine::Transform> character;
    std::vector<engine::Ref<IDamagable>> damagables;
    float weaponMultiplierDamage = 1.f;

    CharacterDamager() = default;
    CharacterDamager(const CharacterDamager&) = default;

    // One attack hits at most one target: the first listed that is alive. When nobody listed is
    // alive, the dead (and destroyed) entries are dropped and nobody is hit.
    void Attack(IDamagable* damager, float damage);

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(character); }
};

}  // namespace Mossgrove::Game
