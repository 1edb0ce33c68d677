/*
 * Runs an animal's step-by-step cycle and holds the links to the body, animator and volumes it
 * works on. Callers only store wishes and input flags; FixedUpdate consumes them, turning them
 * into a velocity through the ground, water, steering and vertical stages, then into attacks, hit
 * volumes and animator parameters. The stages share grounded_, swimming_, sprinting_ and rising_,
 * so a later stage relies on the earlier ones having run in the same step. The animator also feeds
 * back: the tags of its states decide whether a new jump or attack may begin.
 */
#include "engine/locomotion/AnimalController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/locomotion/AnimalAnimatorController.h"
#include "engine/locomotion/AnimalParams.h"
#include "engine/locomotion/AttackTrigger.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Wishes and inputs

void AnimalController::Move(const Vector3& worldDirection) {
    moveDirection_ = worldDirection;
    // The last of Move and SetMovementAxis to be called decides which vector Steer reads; the
    // other stays stored without effect.
    useDirection_ = true;
}

void AnimalController::SetMovementAxis(const Vector3& axis) {
    movementAxis_ = axis;
    useDirection_ = false;
}

void AnimalController::Stop() {
    // Both vectors are cleared because useDirection_ keeps its value. The speed is not cut here:
    // Steer eases it down over the next steps.
    moveDirection_ = movementAxis_ = Vector3(0.f);
    Shift = Jump = Attack1 = Action = false;
}

void AnimalController::SetInput(std::string_view name, bool value) {
    if (name == "Shift")
        Shift = value;
    else if (name == "Jump")
        Jump = value;
    else if (name == "Attack1")
        Attack1 = value;
    else if (name == "Action")
        Action = value;
}

bool AnimalController::GetInput(std::string_view name) const {
    if (name == "Shift") return Shift;
    if (name == "Jump") return Jump;
    if (name == "Attack1") return Attack1;
    if (name == "Action") return Action;
    return false;
}

void AnimalController::SetAction(int id) {
    ActionID = id;
    Action = true;
}

void AnimalController::AimAttack(Transform* target) {
    aim_.Reset(target);
    aimLeft_ = target ? attackAimTime : 0.f;
}

// ---------------------------------------------------------------------------------------------
// Queries

const Speeds& AnimalController::currentSpeeds() const {
    // Swimming outranks sprinting, and sprinting outranks movementGait. sprinting_ is set by
    // Steer, so between steps this gives the gait of the last one.
    if (swimming_) return swimSpeed;
    if (sprinting_) return runSpeed;
    switch (movementGait) {
        case AnimalGait::Walk:
            return walkSpeed;
        case AnimalGait::Run:
            return runSpeed;
        case AnimalGait::Trot:
            break;
    }
    return trotSpeed;
}

AnimalAnimState AnimalController::animState() const {
    Animator* a = animator_.get();
    if (!a || a->layerCount() == 0) return AnimalAnimState::None;
    // During a cross-fade this still reads the state being left; CanAct looks at both.
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    if (info.IsTag(AnimalTags::Locomotion)) return AnimalAnimState::Locomotion;
    if (info.IsTag(AnimalTags::Jump)) return AnimalAnimState::Jump;
    if (info.IsTag(AnimalTags::Fall)) return AnimalAnimState::Fall;
    if (info.IsTag(AnimalTags::Swim)) return AnimalAnimState::Swim;
    if (info.IsTag(AnimalTags::Action)) return AnimalAnimState::Action;
    if (info.IsTag(AnimalTags::Attack)) return AnimalAnimState::Attack;
    if (info.IsTag(AnimalTags::Death)) return AnimalAnimState::Death;
    return AnimalAnimState::None;
}

bool AnimalController::InJumpState() const {
    AnimalAnimState s = animState();
    return s == AnimalAnimState::Jump || s == AnimalAnimState::Fall;
}
bool AnimalController::InActionState() const {
    return animState() == AnimalAnimState::Action;
}
bool AnimalController::InAttackState() const {
    return animState() == AnimalAnimState::Attack;
}

AttackTrigger* AnimalController::attackTrigger(int index) const {
    for (const auto& t : triggers_)
        if (t && t->index == index) return t.get();
    return nullptr;
}

void AnimalController::RefreshAttackTriggers() {
    // Starting from an empty list keeps the second run, in Start, from adding duplicates.
    triggers_.clear();
    for (AttackTrigger* t : gameObject()->GetComponentsInChildren<AttackTrigger>(true)) {
        t->animal_.Reset(this);
        triggers_.emplace_back(t);
    }
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void AnimalController::Awake() {
    body_.Reset(GetComponent<Rigidbody>());
    capsule_.Reset(GetComponent<CapsuleCollider>());
    Animator* a = GetComponent<Animator>();
    if (!a) a = GetComponentInChildren<Animator>(true);
    if (!a) a = gameObject()->AddComponent<Animator>(AnimalAnimatorController::Default());
    animator_.Reset(a);
    if (Rigidbody* rb = body_.get()) {
        // FixedUpdate hands over a complete velocity each step and Steer turns the animal through
        // its Transform; the body's own gravity and spin would add to both.
        rb->SetUseGravity(false);
        rb->SetFreezeRotation(true);
    }
    RefreshAttackTriggers();
}

// Children added after Awake (scene builders add volumes after the controller) are found here.
void AnimalController::Start() {
    RefreshAttackTriggers();
}

void AnimalController::OnEnable() {
    // Only a body that OnDisable pinned is released; one that was already kinematic stays so.
    if (frozeBody_ && body_) body_->SetIsKinematic(false);
    frozeBody_ = false;
}

void AnimalController::OnDisable() {
    // Without the controller nothing holds the body up or still: pin it.
    Rigidbody* rb = body_.get();
    if (rb && !rb->isKinematic()) {
        rb->SetVelocity(Vector3(0.f));
        rb->SetIsKinematic(true);
        frozeBody_ = true;
    }
}

void AnimalController::OnTriggerEnter(Collider& other) {
    const int waterLayer = LayerMask::NameToLayer("Water");
    if (!other.isTrigger || waterLayer < 0 || other.layer() != waterLayer) return;
    for (const auto& w : waterTriggers_)
        if (w.get() == &other) return;
    waterTriggers_.emplace_back(&other);
}

void AnimalController::OnTriggerExit(Collider& other) {
    // Entries whose collider no longer exists are swept out at the same time.
    std::erase_if(waterTriggers_, [&](const Ref<Collider>& w) { return !w || w.get() == &other; });
}

void AnimalController::FixedUpdate() {
    const float dt = Time::fixedDeltaTime;
    // VerticalSpeed divides by dt, so a zero step has to end here.
    if (!(dt > 0.f)) return;
    // The order matters: death clears the inputs before they are read, water settles swimming_
    // before Steer picks a gait, and a jump in VerticalSpeed clears grounded_, so UpdateAttack
    // cannot start an attack in the same step.
    UpdateDeath();
    const Vector3 feet = transform()->position() + Vector3(0.f, FeetOffset(), 0.f);
    const bool onSurface = grounded_ || swimming_;
    // In the air the probe must reach as far as this step's fall: at 20 m/s down and a 0.02 s step
    // that is 0.4 + 0.05 = 0.45 m. A fixed short ray would miss the ground at high speed.
    const float below = onSurface ? groundSnap : std::max(hover, -verticalSpeed_ * dt) + 0.05f;
    Ground ground = ProbeGround(feet, below);
    UpdateWater(feet, ground, dt);
    Vector3 horizontal = Steer(dt);
    float vy = VerticalSpeed(feet, ground, dt);
    velocity_ = horizontal + Vector3(0.f, vy, 0.f);
    ApplyMotion(velocity_, dt);
    UpdateAttack();
    UpdateAttackVolumes();
    WriteAnimator();
    ++stepCount_;
}

// ---------------------------------------------------------------------------------------------
// Death, attacks, animator

void AnimalController::UpdateDeath() {
    // dead_ is not reset, so Died fires once and raising life again does not revive the animal.
    if (dead_ || life > 0.f) return;
    dead_ = true;
    Shift = Jump = Attack1 = Action = false;
    for (const auto& t : triggers_)
        if (t && t->triggerActive()) t->SetTriggerActive(false);
    Died.Invoke();
}

bool AnimalController::CanAct() const {
    if (!grounded_ || swimming_ || dead_) return false;
    Animator* a = animator_.get();
    // With no animator nothing can be busy, so the ground, water and death tests alone decide.
    if (!a || a->layerCount() == 0) return true;
    // Busy in the state playing and in the one being faded to.
    auto busy = [](const AnimatorStateInfo& s) {
        return s.IsTag(AnimalTags::Attack) || s.IsTag(AnimalTags::Action) || s.IsTag(AnimalTags::Jump) ||
               s.IsTag(AnimalTags::Fall) || s.IsTag(AnimalTags::Death);
    };
    if (busy(a->GetCurrentAnimatorStateInfo(0))) return false;
    return !(a->IsInTransition(0) && busy(a->GetNextAnimatorStateInfo(0)));
}

void AnimalController::UpdateAttack() {
    Animator* a = animator_.get();
    // A request that cannot be met yet leaves Attack1 on, so the next step tries again unless the
    // input's writer has cleared it.
    if (!Attack1 || attacks.empty() || !a || !a->HasParameter(AnimalParams::Attack1)) return;
    // An attack already asked for and not yet taken up by the animator.
    if (a->GetBool(AnimalParams::Attack1) || !CanAct()) return;
    // The + 1 makes k 1-based, as AttackStarted listeners expect.
    int k = Random::Range(0, static_cast<int>(attacks.size())) + 1;
    if (a->HasParameter(AnimalParams::IDAttack)) a->SetInteger(AnimalParams::IDAttack, k);
    a->SetTrigger(AnimalParams::Attack1);
    Attack1 = false;
    // Steer has already run in this step, so an aim set by a listener starts turning the animal in
    // the next one.
    AttackStarted.Invoke(k);
}

void AnimalController::UpdateAttackVolumes() {
    int active = 0;
    Animator* a = animator_.get();
    if (a && !dead_ && a->layerCount() > 0) {
        // Gives the trigger index a state wants on at this moment, or 0 for none. The first attack
        // entry with the state's name decides. With the default window of 0.2 to 0.5, a 0.6 s
        // attack strikes from 0.12 s to 0.3 s.
        auto windowOf = [&](const AnimatorStateInfo& info) {
            if (!info.IsTag(AnimalTags::Attack)) return 0;
            for (const AnimalAttack& at : attacks) {
                if (!info.IsName(at.state)) continue;
                // A looping state counts on past 1, so only the fraction is compared: 1.3 becomes
                // 0.3 and strikes again on each round.
                float t =
                    info.loop ? info.normalizedTime - std::floor(info.normalizedTime) : info.normalizedTime;
                return t >= at.activeFrom && t <= at.activeTo ? at.trigger : 0;
            }
            return 0;
        };
        active = windowOf(a->GetCurrentAnimatorStateInfo(0));
        // The state being left has priority; the one fading in is asked only when the first wants
        // no volume on.
        if (active == 0 && a->IsInTransition(0)) active = windowOf(a->GetNextAnimatorStateInfo(0));
    }
    for (const auto& t : triggers_) {
        if (!t) continue;
        // Death or the end of the window leaves active at 0, which switches off whatever volume is
        // still on.
        bool want = active != 0 && t->index == active;
        if (want != t->triggerActive()) t->SetTriggerActive(want);
    }
}

void AnimalController::WriteAnimator() {
    Animator* a = animator_.get();
    if (!a) return;
    namespace P = AnimalParams;
    // The parameter check lets an animator with a smaller set of parameters be used.
    auto setF = [a](int id, float v) {
        if (a->HasParameter(id)) a->SetFloat(id, v);
    };
    auto setB = [a](int id, bool v) {
        if (a->HasParameter(id)) a->SetBool(id, v);
    };
    float gaitIndex = swimming_ ? 1.f : static_cast<float>(sprinting_ ? AnimalGait::Run : movementGait);
    // Scaling by the gait puts all gaits on one axis: a full trot gives 1 * 2 = 2, a full sprint
    // 3, and walking backwards a negative value.
    setF(P::Vertical, forward_ * gaitIndex);
    setF(P::Horizontal, turn_);
    setB(P::Stand, std::fabs(forward_) < 0.05f && std::fabs(turn_) < 0.05f);
    setB(P::Grounded, grounded_);
    setB(P::Jump, rising_);
    setB(P::Fall, !grounded_ && !swimming_ && !rising_);
    setB(P::Swim, swimming_);
    // SetAction can still switch Action on after death, since UpdateDeath clears it only once; the
    // test keeps it from the animator.
    setB(P::Action, Action && !dead_);
    if (a->HasParameter(P::ActionID)) a->SetInteger(P::ActionID, ActionID);
    setB(P::Death, dead_);
    setF(P::AnimSpeed, currentSpeeds().animator);
}

}  // namespace engine
