#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "game/character/IControlable.h"
#include "game/player/IDamagable.h"

namespace engine {
class Rigidbody;
}

namespace Mossgrove::Game {

class CharacterDamager;
class CharacterStats;
class ChracterAnimator;

// The self-contained unit on a rigid body: it walks by setting the body's velocity, turns in
// place, jumps by an impulse and swings at what its attack volume holds. Each frame it does at
// most one thing, in this order of precedence: attack, move, idle, jump. An attack blocks
// everything for ATTACK_COOLDOWN; a jump blocks moving, idling and jumping (not attacking) for
// JUMP_COOLDOWN; both count game time. Requests it cannot serve yet (an attack in the air, a jump
// during the cooldown) stay pending.
class Character : public engine::Behaviour, public IControlable, public IDamagable {
public:
    static constexpr float GROUND_PROBE_RADIUS = 0.15f;
    static constexpr float ATTACK_COOLDOWN = 0.5f;  // game seconds
    static constexpr float JUMP_COOLDOWN = 0.8f;    // game seconds
    static constexpr float MOVE_THRESHOLD = 0.2f;   // either axis above it walks
    static constexpr float TURN_THRESHOLD = 0.25f;  // the turn axis above it turns
    static constexpr float TURN_DEGREES_PER_SECOND = 90.f;
    static constexpr float PROP_REACH = 0.8f;  // units round the attack volume's centre
    static inline const std::vector<std::string> ATTACK_SOUNDS{"robotAttack"};
    static constexpr const char* HIT_SOUND = "get_hit";
    static constexpr const char* JUMP_SOUND = "jump";

    engine::Ref<CharacterDamager> damager;  // the first among the children, when it wakes
    int groundMask = engine::LayerMask::Everything;
    std::vector<engine::Ref<engine::Transform>> checkGroundPos;  // ground probe points
    engine::Ref<ChracterAnimator> animator;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<CharacterStats> stats;
    bool grounded = false;  // the last ground test

    // After the unit acted, for the trace and the autopilot.
    engine::Event<> Attacked;
    engine::Event<> Jumped;

    Character() = default;
    Character(const Character& o);

    // IControlable
    float Horizontal() const override { return horizontal_; }
    void SetHorizontal(float value) override { horizontal_ = value; }
    float Vertical() const override { return vertical_; }
    void SetVertical(float value) override { vertical_ = value; }
    bool Fly() const override { return fly_; }
    void SetFly(bool value) override { fly_ = value; }
    bool Jump() const override { return jump_; }
    void SetJump(bool value) override { jump_ = value; }
    bool Attack() const override { return attack_; }
    void SetAttack(bool value) override { attack_ = value; }

    // IDamagable
    void GetHit(IDamagable* damager, float damage) override;
    engine::Transform* Position() const override { return transform(); }
    bool IsDead() const override;

    void AddHealth(float v);
    // Whether a probe sphere touches a solid collider on groundMask; the first probe that does
    // decides.
    bool IsGrounded() const;
    // Replaces the body's whole velocity (the vertical part too) with `speed` × vertical along
    // the unit's forward; a turn input past TURN_THRESHOLD also turns the body about its up axis.
    void Move(float vertical, float horizontal);
    bool justJumped() const { return justJumped_; }
    bool justAttacked() const { return justAttacked_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void DoAttack();
    void DoJump();
    void PlaySound(const std::string& name) const;
    engine::Routine ClearAfter(bool* flag, float seconds);

    float horizontal_ = 0.f;
    float vertical_ = 0.f;
    bool fly_ = false;
    bool jump_ = false;
    bool attack_ = false;
    bool justJumped_ = false;
    bool justAttacked_ = false;
};

}  // namespace Mossgrove::Game
