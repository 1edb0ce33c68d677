#include "game/character/Character.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/ChracterAnimator.h"
#include "game/destructibles/Destructible.h"
#include "game/player/CharacterDamager.h"
#include "game/player/CharacterStats.h"
#include "game/sound/SoundController.h"

namespace Mossgrove::Game {

using engine::Vector3;

Character::Character(const Character& o)
    : Behaviour(o),
      IControlable(o),
      IDamagable(o),
      damager(o.damager),
      groundMask(o.groundMask),
      checkGroundPos(o.checkGroundPos),
      animator(o.animator),
      rb(o.rb),
      stats(o.stats) {}

void Character::RemapReferences(const engine::CloneMap& map) {
    map.Remap(damager);
    for (auto& probe : checkGroundPos) map.Remap(probe);
    map.Remap(animator);
    map.Remap(rb);
    map.Remap(stats);
}

void Character::Awake() {
    if (!damager) damager.Reset(GetComponentInChildren<CharacterDamager>(true));
    if (!animator) animator.Reset(GetComponent<ChracterAnimator>());
    if (!rb) rb.Reset(GetComponent<engine::Rigidbody>());
    if (!stats) stats.Reset(GetComponent<CharacterStats>());
}

void Character::OnDisable() {
    // Deactivating stops the routines that would have cleared these.
    justJumped_ = false;
    justAttacked_ = false;
}

bool Character::IsDead() const {
    const CharacterStats* s = stats.get();
    return s && s->Health() <= 0.f;
}

void Character::GetHit(IDamagable* /*damager*/, float damage) {
    if (CharacterStats* s = stats.get()) s->SetHealth(s->Health() - damage);
    PlaySound(HIT_SOUND);
}

void Character::AddHealth(float v) {
    if (CharacterStats* s = stats.get()) s->SetHealth(s->Health() + v);
}

bool Character::IsGrounded() const {
    for (const engine::Ref<engine::Transform>& probe : checkGroundPos) {
        const engine::Transform* t = probe.get();
        if (t && engine::Physics::CheckSphere(t->position(), GROUND_PROBE_RADIUS, groundMask,
                                              engine::QueryTriggerInteraction::Ignore))
            return true;
    }
    return false;
}

void Character::Move(float vertical, float horizontal) {
    engine::Rigidbody* body = rb.get();
    if (!body) return;
    const float speed = stats ? stats->Speed() : 0.f;
    // Through the whole local-to-world transform: a scaled-up unit covers more ground.
    body->SetVelocity(transform()->TransformVector(Vector3(0.f, 0.f, speed * vertical)));
    if (std::abs(horizontal) > TURN_THRESHOLD) {
        const float degrees = engine::Time::deltaTime * TURN_DEGREES_PER_SECOND * horizontal;
        body->MoveRotation(transform()->rotation() * engine::Quat::AngleAxis(degrees, engine::Vec3::up));
    }
}

void Character::Update() {
    grounded = IsGrounded();
    if (justAttacked_) return;
    if (attack_ && grounded) {
        DoAttack();
        return;
    }
    const bool steering = std::abs(vertical_) > MOVE_THRESHOLD || std::abs(horizontal_) > MOVE_THRESHOLD;
    if (!attack_ && grounded && !jump_ && !justJumped_) {
        if (steering) {
            Move(vertical_, horizontal_);
            if (ChracterAnimator* a = animator.get()) a->SetState(ChracterAnimator::State::Move);
        } else if (ChracterAnimator* a = animator.get()) {
            a->SetState(ChracterAnimator::State::Idle);
        }
        return;
    }
    if (jump_ && grounded && !justJumped_) DoJump();
    // Otherwise in the air, or recovering from a jump: whatever was asked waits.
}

void Character::DoAttack() {
    attack_ = false;
    justAttacked_ = true;
    StartCoroutine(ClearAfter(&justAttacked_, ATTACK_COOLDOWN));
    if (ChracterAnimator* a = animator.get()) a->SetState(ChracterAnimator::State::Attack);
    const float damage = stats ? stats->Damage() : 0.f;
    if (CharacterDamager* d = damager.get()) {
        d->Attack(this, damage);
        // Props read as dead so fighters pass them by, and the damager's one hit goes to the
        // living (dropping the dead from its list when it finds none). The swing still knocks
        // every prop it reaches, asked of the world each time: a prop that lands back in reach
        // can be knocked again.
        std::vector<Destructible*> props;
        for (engine::Collider* c : engine::Physics::OverlapSphere(d->transform()->position(), PROP_REACH,
                                                                  engine::Physics::AllLayers,
                                                                  engine::QueryTriggerInteraction::Ignore))
            if (auto* prop = c->GetComponentInParent<Destructible>();
                prop && std::find(props.begin(), props.end(), prop) == props.end())
                props.push_back(prop);
        for (Destructible* prop : props) prop->GetHit(this, damage);
    }
    const auto& sounds = ATTACK_SOUNDS;
    PlaySound(sounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sounds.size())))]);
    Attacked.Invoke();
}

void Character::DoJump() {
    jump_ = false;
    justJumped_ = true;
    StartCoroutine(ClearAfter(&justJumped_, JUMP_COOLDOWN));
    if (engine::Rigidbody* body = rb.get()) {
        const float force = stats ? stats->JumpForce() : 0.f;
        // The probes find the ground a little before the soles touch it: a jump taken on the
        // landing frame would spend its push on the fall and barely leave the ground.
        Vector3 v = body->velocity();
        if (v.y < 0.f) body->SetVelocity(Vector3(v.x, 0.f, v.z));
        const Vector3 direction = glm::normalize(transform()->forward() + 2.f * transform()->up());
        body->AddForce(direction * force, engine::ForceMode::Impulse);
    }
    if (ChracterAnimator* a = animator.get()) a->SetState(ChracterAnimator::State::InAir);
    PlaySound(JUMP_SOUND);
    Jumped.Invoke();
}

void Character::PlaySound(const std::string& name) const {
    if (Sound::SoundController* sound = Sound::SoundController::Instance())
        sound->Play(name, engine::Random::Range(0.8f, 1.2f), engine::Random::Range(0.8f, 1.2f));
}

engine::Routine Character::ClearAfter(bool* flag, float seconds) {
    co_await engine::Seconds(seconds);
    *flag = false;
}

}  // namespace Mossgrove::Game
