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
};

}  // namespace Mossgrove::Game
