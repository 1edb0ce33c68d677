/*
 * Drives a bot that wanders until it is hurt and then flees an enemy who comes close. Update picks
 * between wandering and flight, and EnterState carries out the entry actions and records the
 * state. Flight passes through RunAway into RunningAway, whose coroutine later drops the bot to
 * Idle. Enabling clears the fear and lets the agent settle for a frame; disabling ends both
 * coroutines.
 */
#include "game/creatures/AnimalBotCoward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace Mossgrove::Game {

void AnimalBotCoward::Start() {
    SetUp(false);
    currentState = State::Idle;
}

void AnimalBotCoward::OnEnable() {
    Revive();
    currentCowardice = false;
    StartCoroutine(EnableAgent());
}

void AnimalBotCoward::OnDisable() {
    StopAllCoroutines();
}

engine::Routine AnimalBotCoward::EnableAgent() {
    co_await engine::NextFrame{};
    // The agent reference may still be unset here, so the component is looked up directly.
    engine::NavMeshAgent* a = agent ? agent.get() : GetComponent<engine::NavMeshAgent>();
    if (!a) co_return;
    a->updatePosition = true;
    if (a->isOnNavMesh()) co_return;
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(transform()->position(), hit, BACK_ON_MESH_DISTANCE,
                                        engine::NavMesh::AllAreas))
        a->Warp(hit.position);
}

void AnimalBotCoward::Update() {
    if (Dead() || !ThinkingNow()) return;
    const IDamagable* target = enemy.get();
    // Written as a negated less-than, so a distance exactly at the limit counts as out of range.
    if (!target || !(SqrDistanceTo(*target) < attackRangeSqrDist) || !currentCowardice) {
        EnterState(State::Move);
        return;
    }
    // RunningAway is skipped so that one flight keeps its destination and timer instead of
    // restarting on each thought.
    if (currentState != State::RunningAway) EnterState(State::RunAway);
}

void AnimalBotCoward::EnterState(State state) {
    // Death is final: a flight routine still running must not wake the body up.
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
        case State::RunAway:
            LetAgentMove(FLIGHT_SPEED_FACTOR * speed);
            SetSpeedFromAgent();
            if (AgentReady()) agent->SetDestination(FindNewDestination(FLIGHT_RANGE));
            // Entered last, once speed and destination are set; RunAway itself lasts only for this
            // call.
            EnterState(State::RunningAway);
            break;
        case State::RunningAway:
            StartCoroutine(CowardBotRun());
            break;
        case State::Death:
            StopAgent();
            if (engine::NavMeshAgent* a = agent.get()) a->speed = 0.f;
            DieEntry();
            break;
    }
}

engine::Routine AnimalBotCoward::CowardBotRun() {
    co_await engine::Seconds(FLIGHT_TIME);
    EnterState(State::Idle);
}

}  // namespace Mossgrove::Game
