#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/player/IDamagable.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace Mossgrove::Game {

// A prop that can be knocked over: a fence, a stump, a basket, a crate. Until its first knock it
// is static scenery; a knock makes it a physical body that flies off, and RESET_DELAY later it is
// scenery again wherever it came to rest. Only the first knock scores (and shows the effect);
// `destroyed` is never cleared. It reads as dead, so fighters looking for a living target pass it.
class Destructible : public engine::Behaviour, public IDamagable {
public:
    static constexpr float HIT_FORCE = 300.f;  // a hit of the player
    static constexpr float RESET_DELAY = 5.f;  // game seconds physical after a knock
    static constexpr float BODY_MASS = 50.f;   // kg, of the body added on demand
    static constexpr int SCORE = 5;            // before the game's multiplier
    static constexpr float LIFT = 2.f;         // units: the push aims this far over the prop
    static inline const std::vector<std::string> Sounds{"hit1", "hit2", "hit3", "hit4"};

    // A prop's first knock, with its object's name (for the trace).
    static inline engine::Event<const std::string&> Knocked;

    std::string fxName;  // pool name of the effect of the first knock; empty for none
    engine::Ref<engine::Rigidbody> rb;
    bool destroyed = false;

    Destructible() = default;
    Destructible(const Destructible& o) : Behaviour(o), IDamagable(o), fxName(o.fxName) {}

    // Knocks the prop away from `destroyerPosition` with an impulse of `force`.
    void Interract(const engine::Vector3& destroyerPosition, float force);

    // IDamagable: a hit knocks it away from whoever struck with HIT_FORCE; the damage is not used.
    void GetHit(IDamagable* damager, float damage) override;
    engine::Transform* Position() const override { return transform(); }
    bool IsDead() const override { return true; }

    // The push of a knock: from `from` towards a point LIFT units above `to`, of length `force`;
    // zero when the two points coincide.
    static engine::Vector3 KnockImpulse(const engine::Vector3& from, const engine::Vector3& to, float force);
    // One of `sounds` at a random volume and pitch in [0.8, 1.2].
    static void PlayKnockSound(const std::vector<std::string>& sounds);
    // The body of `go`, or a new one of BODY_MASS.
    static engine::Rigidbody* BodyOf(engine::GameObject* go);

private:
    engine::Routine ResetObject(float time, engine::Ref<engine::GameObject> fx);
};

}  // namespace Mossgrove::Game
