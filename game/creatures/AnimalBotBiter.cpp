#include "game/creatures/AnimalBotBiter.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/utils/Timer.h"

namespace Mossgrove::Game {

void AnimalBotBiter::Start() {
    SetUp(AgentAmongChildren());
    currentState = State::Idle;
}

void AnimalBotBiter::OnEnable() {
    Revive();
}

void AnimalBotBiter::OnDisable() {
    StopAllCoroutines();
}

void AnimalBotBiter::Update() {
    if (Dead() || !ThinkingNow()) return;
    const IDamagable* target = enemy.get();
    const float sqr = target ? SqrDistanceTo(*target) : 0.f;
    if (!target || !Agressive() || !(sqr < pursueRangeSqrDist)) {
        EnterState(State::Move);
        return;
    }
    if (sqr < attackRangeSqrDist) TurnToEnemy(thinkTime);
    if (currentState == State::Attacking) return;
    if (sqr < attackRangeSqrDist) {
        Utils::Timer* timer = timerAttack.get();
        if (timer && !timer->Ready()) return;
        if (timer) timer->Reset();
        EnterState(State::Attack);
        return;
    }
    EnterState(State::Pursue);
}

void AnimalBotBiter::EnterState(State state) {
    // Death is final: a bite pause still running must not wake the body up.
    if (Dead() && state != State::Death) return;
    currentState = state;
    switch (state) {
        case State::Idle:
            if (AgentReady()) agent->SetIsStopped(true);
            SetSpeedParameter(0.f);
            break;
        case State::Move:
            Wander(WANDER_RANGE);
            break;
        case State::Pursue:
            KeepChaseInReach();
            LetAgentMove(PURSUE_SPEED_FACTOR * speed);
            SetSpeedFromAgent();
            if (AgentReady())
                if (IDamagable* target = enemy.get())
                    if (engine::Transform* t = target->Position()) agent->SetDestination(t->position());
            break;
        case State::Attack:
            StopAgent();
            Attack(damage);
            FaceEnemy();
            PlayBite();
            SetSpeedParameter(0.f);
            EnterState(State::Attacking);
            break;
        case State::Attacking:
            StartCoroutine(Attacking());
            break;
        case State::Death:
            StopAgent();
            DieEntry();
            break;
    }
}

void AnimalBotBiter::PlayBite() {
    const int variant = engine::Random::Range(0, 4);  // "RandAttack" picks one of four bites
    if (engine::Animator* a = animator.get()) {
        a->SetTrigger(animAttck);
        a->SetInteger(animRandAttck, variant);
    }
}

void AnimalBotBiter::KeepChaseInReach() {
    engine::NavMeshAgent* a = agent.get();
    if (!a) return;
    // A chase is only entered out of reach. Still out of it with no more than the stand-off left,
    // the enemy is off the mesh (a rock, the shallows): the path's end is the nearest the bot can
    // get, so it walks all the way there.
    const float stand = STAND_IN_REACH * attackRangeDist;
    a->stoppingDistance = a->remainingDistance() > stand ? stand : 0.f;
}

void AnimalBotBiter::TurnToEnemy(float dt) {
    const IDamagable* target = enemy.get();
    const engine::Transform* t = target ? target->Position() : nullptr;
    if (!t) return;
    engine::Vector3 d = t->position() - transform()->position();
    d.y = 0.f;
    if (glm::dot(d, d) < 1e-8f) return;
    const engine::Quaternion want = engine::Quat::LookRotation(glm::normalize(d));
    transform()->SetRotation(
        engine::Quat::RotateTowards(transform()->rotation(), want, FACE_TURN_SPEED * dt));
}

engine::Routine AnimalBotBiter::Attacking() {
    co_await engine::Seconds(ATTACKING_PAUSE);
    EnterState(State::Idle);
}

}  // namespace Mossgrove::Game
