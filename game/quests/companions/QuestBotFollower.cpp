/*
 * Runs a companion as a small state machine: Follow goes after the player, Attack chases and
 * strikes one enemy, Dead stops it. Start gathers the components, the player and four attack
 * triggers, then subscribes through Listen. Each EnemyAttacked event reaches FindEnemy, which
 * stores the target and asks SetState for a change. SetState starts and stops the attack
 * coroutine, which reads the stored enemy on every pass. A second coroutine checks now and then
 * whether the player has got too far ahead.
 */
#include "game/quests/companions/QuestBotFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/locomotion/AnimalAIControl.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/creatures/CatchUp.h"
#include "game/flow/GameState.h"
#include "game/player/Player.h"
#include "game/player/PlayerAttackTrigger.h"

namespace Mossgrove::Quests {

// Copies the tuning and the component references only. Player, triggers, state, enemy and both
// flags keep their defaults, so a clone subscribes for itself in its own Start instead of
// believing it already listens.
QuestBotFollower::QuestBotFollower(const QuestBotFollower& o)
    : Behaviour(o),
      IDamagable(o),
      maxHealth(o.maxHealth),
      health(o.health),
      damage(o.damage),
      attackRangeDist(o.attackRangeDist),
      attackRangeSqrDist(o.attackRangeSqrDist),
      animalAI(o.animalAI),
      animal(o.animal),
      agent(o.agent) {}

void QuestBotFollower::RemapReferences(const engine::CloneMap& map) {
    map.Remap(animalAI);
    map.Remap(animal);
    map.Remap(agent);
}

engine::Transform* QuestBotFollower::Position() const {
    return transform();
}

void QuestBotFollower::Start() {
    health = maxHealth;
    if (!animalAI) animalAI.Reset(GetComponent<engine::AnimalAIControl>());
    if (!animal) animal.Reset(GetComponent<engine::AnimalController>());
    if (!agent) agent.Reset(GetComponentInChildren<engine::NavMeshAgent>(true));
    attackRangeSqrDist = attackRangeDist * attackRangeDist;
    if (Game::GameState* game = Game::GameState::instance.get()) {
        if (Game::Player* p = game->player.get()) playerTransform.Reset(p->transform());
        playerAttackTrigger1 = game->playerAttackTrigger1;
        playerAttackTrigger2 = game->playerAttackTrigger2;
        playerAttackTrigger3 = game->playerAttackTrigger3;
        playerAttackTrigger4 = game->playerAttackTrigger4;
    }
    // No makes the Follow request below a real change; SetState returns early when the state is
    // already the one asked for.
    currentState = State::No;
    SetState(State::Follow);
    started_ = true;
    Listen(true);
    StartCoroutine(TeleportLoop());
    Teleport();
}

// Switched off and on again (a sub-level, a pause of the quest's objects): back to listening.
void QuestBotFollower::OnEnable() {
    // Before Start the trigger references are not yet filled, and Listen would still set
    // listening_, which would turn Start's own Listen into a no-op.
    if (!started_) return;
    Listen(true);
    StartCoroutine(TeleportLoop());
    // OnDisable stopped the attack coroutine but left the state at Attack, where a new bite would
    // start no routine. Falling back to Follow lets the next one begin afresh.
    if (currentState == State::Attack) {
        currentState = State::No;
        SetState(State::Follow);
    }
}

void QuestBotFollower::OnDisable() {
    Listen(false);
    StopAllCoroutines();
    attackEnemyRoutine = {};
}

void QuestBotFollower::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    for (Game::PlayerAttackTrigger* t : {playerAttackTrigger1.get(), playerAttackTrigger2.get(),
                                         playerAttackTrigger3.get(), playerAttackTrigger4.get()}) {
        if (!t) continue;
        if (on)
            t->EnemyAttacked.Add(this, &QuestBotFollower::FindEnemy);
        else
            t->EnemyAttacked.Remove(this, &QuestBotFollower::FindEnemy);
    }
}

void QuestBotFollower::GetHit(Game::IDamagable* damager, float dmg) {
    (void)damager;
    (void)dmg;
    if (health <= 0.f) SetState(State::Dead);
}

void QuestBotFollower::FollowPlayer() {
    if (engine::AnimalAIControl* ai = animalAI.get()) ai->SetTarget(playerTransform.get());
}

void QuestBotFollower::StopAttack() {
    if (attackEnemyRoutine) StopCoroutine(attackEnemyRoutine);
    attackEnemyRoutine = {};
}

void QuestBotFollower::LetAgentMove(bool move) {
    engine::NavMeshAgent* a = agent.get();
    if (!a || !a->isActiveAndEnabled() || !a->isOnNavMesh()) return;
    a->SetIsStopped(!move);
}

void QuestBotFollower::SetState(State state) {
    switch (state) {
        case State::Dead:
            if (currentState == State::Dead) return;
            StopAttack();
            currentState = State::Dead;
            LetAgentMove(false);
            return;
        case State::Attack:
            if (currentState == State::Attack) return;
            currentState = State::Attack;
            attackEnemyRoutine = StartCoroutine(AttackEnemy());
            LetAgentMove(true);
            return;
        case State::Follow:
            if (currentState == State::Follow) return;
            StopAttack();
            currentState = State::Follow;
            LetAgentMove(true);
            FollowPlayer();
            return;
        case State::No:
            return;
    }
}

void QuestBotFollower::FindEnemy(Game::IDamagable* target) {
    // Dead is for good: no hit of the player's calls it back.
    if (currentState == State::Dead) return;
    // Stored before the state changes because the routine reads it. During an attack
    // SetState(Attack) returns at once, and this line alone moves the running routine to the new
    // target on its next pass.
    enemy.Reset(target);
    if (target && !target->IsDead())
        SetState(State::Attack);
    else if (health > 0.f)
        SetState(State::Follow);
}

engine::Routine QuestBotFollower::AttackEnemy() {
    for (;;) {
        Game::IDamagable* target = enemy.get();
        if (!target || target->IsDead()) {
            // Cleared first: the Follow below would otherwise stop this very routine.
            attackEnemyRoutine = {};
            if (health > 0.f) SetState(State::Follow);
            co_return;
        }
        engine::Transform* at = target->Position();
        if (at) {
            const engine::Vector3 to = at->position() - transform()->position();
            // Squares are compared to spare a root, and height counts: with a reach of 4, an
            // offset of (3, 0, 2) gives 13 < 16 and strikes, while (3, 3, 0) gives 18 and chases.
            if (glm::dot(to, to) < attackRangeSqrDist) {
                engine::Vector3 flat(to.x, 0.f, to.z);
                // Height is dropped so the body turns without tipping, and a target straight above
                // or below gives no direction to look along.
                if (glm::dot(flat, flat) > 1e-6f) transform()->SetRotation(engine::Quat::LookRotation(flat));
                target->GetHit(this, damage);
                if (engine::AnimalController* a = animal.get()) a->Attack1 = true;
            } else if (engine::AnimalAIControl* ai = animalAI.get()) {
                ai->SetTarget(at);
            }
        }
        co_await engine::Seconds(ATTACK_PERIOD);
    }
}

// The wait comes first, so a check made at once needs its own call, as in Start.
engine::Routine QuestBotFollower::TeleportLoop() {
    while (gameObject()->activeInHierarchy()) {
        co_await engine::Seconds(TELEPORT_PERIOD);
        Teleport();
    }
}

void QuestBotFollower::Teleport() {
    if (const engine::Transform* p = playerTransform.get())
        Game::CatchUp::IfFartherThan(TELEPORT_DISTANCE, *transform(), *p, agent.get(), animal.get());
}

}  // namespace Mossgrove::Quests
