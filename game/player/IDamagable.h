#pragma once

namespace engine {
class Transform;
}

namespace Mossgrove::Game {

// Everything that can be hit: the player, bots, family members, companions, props. Attackers only
// ever talk to this interface; keep an engine::Ref<IDamagable> to hold on to a target.
class IDamagable {
public:
    virtual ~IDamagable() = default;

    // damager: who strikes (may be null); a target may strike back or flee from it.
    virtual void GetHit(IDamagable* damager, float damage) = 0;
    // The target's transform; attackers aim at its world position.
    virtual engine::Transform* Position() const = 0;
    virtual bool IsDead() const = 0;
    // Whether the player's bite turns towards it (the animals of the world, not the family).
    virtual bool AimAssistTarget() const { return false; }
};

}  // namespace Mossgrove::Game
