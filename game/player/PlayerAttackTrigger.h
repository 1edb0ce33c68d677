#pragma once
#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/locomotion/AnimalController.h"  // AttackTrigger.h needs it complete
#include "engine/locomotion/AttackTrigger.h"
#include "game/player/IDamagable.h"

namespace Mossgrove::Game {

class Player;

// One of the player's four attack volumes. The animal's controller switches it on during its
// attack windows; whatever damageable it touches then is hit with the player's Damage, and
// EnemyAttacked tells the family and companions whom the player went for.
class PlayerAttackTrigger : public engine::AttackTrigger {
public:
    // The player among the volume's parents, found when it starts.
    engine::Ref<Player> player;

    // Raised after each hit, with the target.
    engine::Event<IDamagable*> EnemyAttacked;

    PlayerAttackTrigger() = default;
    PlayerAttackTrigger(const PlayerAttackTrigger&) = default;

    void Start() override;

protected:
    void OnTargetTouched(engine::Collider& other) override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Mossgrove::Game
