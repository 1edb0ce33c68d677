/*
 * Drives a family member with a small state machine, two coroutines and a per-frame check. Start
 * gathers the references, subscribes FindEnemy to the player's attack triggers and enters Follow;
 * a bite then switches to Attack, and the attack routine returns to Follow once the enemy is dead
 * or gone. Apart from those states, GoToPlayer and StayWithPlayer bring a strayed member back, and
 * Update steers it by hand while it swims off the mesh. Movement otherwise goes through the AI
 * control's target and the agent's stopping distance, which Follow and Attack both set.
 */
#include "game/family/ConsortFamily.h"

#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/locomotion/AnimalAIControl.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/creatures/CatchUp.h"
#include "game/data/GameData.h"
#include "game/family/SkillUpgrade.h"
#include "game/flow/GameState.h"
#include "game/player/Player.h"
#include "game/player/PlayerAttackTrigger.h"

namespace Mossgrove::Family {

namespace {
// Used for facing, so a height difference does not tilt the body.
engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0.f;
    return v;
}
}  // namespace

engine::Vector3 ConsortFamily::SlotOffset(int index) {
    static constexpr engine::Vector3 slots[] = {
        {1.8f, 0.f, -0.4f}, {-1.8f, 0.f, -0.6f}, {2.7f, 0.f, -2.f}, {-2.7f, 0.f, -2.1f}, {1.2f, 0.f, -3.2f}};
    constexpr int count = static_cast<int>(std::size(slots));
    if (index < 0) index = 0;
    // A family larger than the slots (a save from elsewhere) fills them again, further back.
    engine::Vector3 o = slots[index % count];
    // Both operands are ints, so each full round of five adds 2 to the distance behind: index 7
    // takes slot 2, {2.7, 0, -2}, and moves it to z = -4.
    o.z -= 2.f * static_cast<float>(index / count);
    return o;
}

namespace {
// The place-holder under the player for the member with this place in the family.
engine::Transform* Slot(engine::Transform* player, int index) {
    // The name is the key: a place-holder made earlier for this index is found and reused as it
    // is, so the player does not collect duplicates.
    const std::string name = "Family Slot " + std::to_string(index);
    if (engine::Transform* t = player->Find(name)) return t;
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(player, false);
    // Local to the player, so the place turns and moves along with it.
    go->transform()->SetLocalPosition(ConsortFamily::SlotOffset(index));
    return go->transform();
}

// The member's place among the family's records (the mate first as it is made first), or -1.
int PlaceInFamily(const engine::GameObject& member) {
    const auto* upgrade = member.GetComponent<SkillUpgrade>();
    Data::GameData* data = Data::GameData::Instance();
    if (!upgrade || !upgrade->skills || !data || !data->skillData) return -1;
    int i = 0;
    for (const auto& c : *data->skillData->characters) {
        // Empty entries and the player's own record do not use up a number: with player, mate and
        // baby listed, the mate is 0 and the baby 1.
        if (!c || c->charType == Skills::SkillData::CharType::Player) continue;
        // Compares the pointers, so the member must hold the very record from the list; a copy
        // with equal values is not found.
        if (c == upgrade->skills) return i;
        ++i;
    }
    return -1;
}
}  // namespace

// Covers just the components that sit on the member itself. The player, the triggers and the enemy
// lie outside it and are left out.
void ConsortFamily::RemapReferences(const engine::CloneMap& map) {
    map.Remap(animalAI);
    map.Remap(agent);
    map.Remap(animal);
}

// Resume and Stop are called only behind this check, since an agent that is disabled or off the
// mesh has no path to act on.
bool ConsortFamily::AgentLive() const {
    const engine::NavMeshAgent* a = agent.get();
    return a && a->isActiveAndEnabled() && a->isOnNavMesh();
}

void ConsortFamily::Start() {
    health = maxHealth;
    animalAI.Reset(GetComponent<engine::AnimalAIControl>());
    animal.Reset(GetComponent<engine::AnimalController>());
    auto* a = GetComponent<engine::NavMeshAgent>();
    agent.Reset(a ? a : GetComponentInChildren<engine::NavMeshAgent>(true));
    // Squared once so that the range test needs no root: 3.8 becomes 14.44. A later change of
    // attackRangeDist has no effect until this is worked out again.
    attackRangeSqrDist = attackRangeDist * attackRangeDist;
    if (Game::GameState* game = Game::GameState::instance.get()) {
        if (Game::Player* p = game->player.get()) playerTransform.Reset(p->transform());
        playerAttackTrigger1 = game->playerAttackTrigger1;
        playerAttackTrigger2 = game->playerAttackTrigger2;
        playerAttackTrigger3 = game->playerAttackTrigger3;
        playerAttackTrigger4 = game->playerAttackTrigger4;
    }
    // Must be read before SetState below, because entering Follow writes this value back to the
    // agent.
    if (engine::NavMeshAgent* ag = agent.get()) stoppingDisst = ag->stoppingDistance;
    if (engine::Transform* p = playerTransform.get())
        followSlot.Reset(Slot(p, std::max(0, PlaceInFamily(*gameObject()))));
    // SetState ignores a change to the current state, so starting from No makes sure that Follow
    // really runs.
    currentState = State::No;
    SetState(State::Follow);
    Subscribe(true);
    StartCoroutine(GoToPlayer());
}

void ConsortFamily::OnDisable() {
    Subscribe(false);
    StopAllCoroutines();
    // StopAllCoroutines ended the routine; clearing the handle keeps a later SetState from
    // stopping it again.
    attackEnemyRoutine = {};
}

void ConsortFamily::Subscribe(bool on) {
    // Keeps each handler from being added twice, which would call FindEnemy twice for one bite.
    if (on == subscribed_) return;
    for (const auto* t :
         {&playerAttackTrigger1, &playerAttackTrigger2, &playerAttackTrigger3, &playerAttackTrigger4})
        if (Game::PlayerAttackTrigger* trigger = t->get()) {
            if (on)
                trigger->EnemyAttacked.Add(this, &ConsortFamily::FindEnemy);
            else
                trigger->EnemyAttacked.Remove(this, &ConsortFamily::FindEnemy);
        }
    subscribed_ = on;
}

void ConsortFamily::FollowPlayer() {
    // Without a place-holder the member heads for the player itself.
    engine::Transform* target = followSlot ? followSlot.get() : playerTransform.get();
    if (engine::AnimalAIControl* ai = animalAI.get()) ai->SetTarget(target);
}

void ConsortFamily::SetState(State state) {
    // Also keeps a second bite during an attack from starting another routine; only `enemy`
    // changes, and the running routine picks that up on its next pass.
    if (state == currentState) return;
    currentState = state;
    switch (state) {
        case State::Follow:
            // Undoes the shorter or longer stop that the attack routine may have set.
            if (engine::NavMeshAgent* a = agent.get()) a->stoppingDistance = stoppingDisst;
            if (attackEnemyRoutine) StopCoroutine(attackEnemyRoutine);
            attackEnemyRoutine = {};
            if (AgentLive()) agent->Resume();
            FollowPlayer();
            break;
        case State::Attack:
            // The routine waits before it acts, so the first hit comes a full period after the
            // bite.
            attackEnemyRoutine = StartCoroutine(GetCloserAndAttack());
            if (AgentLive()) agent->Resume();
            break;
        case State::Dead:
            if (attackEnemyRoutine) StopCoroutine(attackEnemyRoutine);
            attackEnemyRoutine = {};
            if (AgentLive()) agent->Stop();
            break;
        case State::No:
            break;
    }
}

void ConsortFamily::FindEnemy(Game::IDamagable* target) {
    // Compares with this member first, then rules out any other family member and the player by
    // type.
    if (!target || target == this || dynamic_cast<ConsortFamily*>(target) ||
        dynamic_cast<Game::Player*>(target))
        return;
    // Stored before the state is chosen, so the routine never starts on the previous enemy. A bite
    // that kills sends the member back to Follow instead.
    enemy.Reset(target);
    if (!target->IsDead())
        SetState(State::Attack);
    else if (health > 0.f)
        SetState(State::Follow);
}

engine::Routine ConsortFamily::GetCloserAndAttack() {
    for (;;) {
        co_await engine::Seconds(ATTACK_PERIOD);
        // Read anew on every pass, because the enemy may have been destroyed or replaced during
        // the wait.
        Game::IDamagable* e = enemy.get();
        engine::Transform* at = e ? e->Position() : nullptr;
        if (!e || e->IsDead() || !at) {
            // Stopping this routine from inside itself: forget the handle first.
            attackEnemyRoutine = {};
            if (health > 0.f) SetState(State::Follow);
            co_return;
        }
        const engine::Vector3 to = at->position() - transform()->position();
        if (glm::length2(to) < attackRangeSqrDist) {
            const engine::Vector3 flat = Flat(to);
            // An enemy straight above or below leaves no horizontal direction to face, so the
            // rotation stays as it is.
            if (glm::length2(flat) > 1e-6f) transform()->SetRotation(engine::Quat::LookRotation(flat));
            // The damage lands here and does not wait for the animation that follows.
            e->GetHit(this, damage);
            if (engine::AnimalController* a = animal.get()) {
                a->AimAttack(at);
                a->Attack1 = true;
            }
        } else {
            // The agent halts 3 m away, inside the default range of 3.8. Raising the stop above
            // the range would leave the member standing out of reach.
            if (engine::NavMeshAgent* a = agent.get()) a->stoppingDistance = ATTACK_STOPPING;
            if (engine::AnimalAIControl* ai = animalAI.get()) ai->SetTarget(at);
        }
    }
}

// Runs alongside whatever state the member is in, so a long chase can also end in a catch-up.
engine::Routine ConsortFamily::GoToPlayer() {
    for (;;) {
        co_await engine::Seconds(TELEPORT_PERIOD);
        if (engine::Transform* p = playerTransform.get())
            Game::CatchUp::IfFartherThan(TELEPORT_DISTANCE, *transform(), *p, agent.get(), animal.get());
    }
}

void ConsortFamily::StayWithPlayer() {
    engine::Transform* p = playerTransform.get();
    if (!p || IsDead()) return;
    // At its own place beside the player: behind it may be the way the player came in (the den's
    // gap), and a member standing there would block the way out.
    if (teleportWatch_.PlayerJumped(*transform(), *p)) {
        // Returns straight afterwards, so the ground check waits for a later frame, when the
        // member already stands in its new place.
        Game::CatchUp::Now(*transform(), *p, agent.get(), animal.get(), followSlot.get());
        return;
    }
    groundCheckIn_ -= engine::Time::deltaTime;
    if (groundCheckIn_ > 0.f) return;
    // The countdown starts at 0, so the first check comes at once and the next ones every half
    // second, which spares a ground query per frame.
    groundCheckIn_ = GROUND_CHECK;
    if (!Game::CatchUp::GroundUnder(transform()->position() + engine::Vector3(0.f, 0.5f, 0.f),
                                    Game::CatchUp::FALL, transform()))
        Game::CatchUp::Now(*transform(), *p, agent.get(), animal.get());
}

void ConsortFamily::Update() {
    StayWithPlayer();
    engine::NavMeshAgent* a = agent.get();
    engine::AnimalController* body = animal.get();
    // Steering by hand is only for a swimming body without a working agent; an enabled agent on
    // the mesh would move the same transform. Leaving this case clears the timer, so the wait
    // starts over next time.
    if ((a && a->isOnNavMesh() && a->enabled()) || !body || !body->swimming()) {
        timerSwimKostil = 0.f;
        return;
    }
    engine::Transform* p = playerTransform.get();
    if (!p) return;
    timerSwimKostil += engine::Time::deltaTime;
    const engine::Vector3 to = p->position() - transform()->position();
    const float d = glm::length(to);
    if (d > SWIM_NEAR && timerSwimKostil > SWIM_WAIT) {
        const engine::Vector3 flat = Flat(to);
        // Turns a hundredth of the remaining way per frame, so the member swings round gradually.
        if (glm::length2(flat) > 1e-6f)
            transform()->SetRotation(
                engine::Quat::Slerp(transform()->rotation(), engine::Quat::LookRotation(flat), SWIM_TURN));
        // Moves 1 m a second along its own forward rather than straight at the player, so with the
        // slow turn the path is a curve.
        transform()->SetPosition(transform()->position() + transform()->forward() * engine::Time::deltaTime);
    } else if (d < SWIM_NEAR) {
        // Close by, the member only lines up with the player's heading, and must be farther than
        // SWIM_NEAR for another two seconds before it paddles again.
        timerSwimKostil = 0.f;
        transform()->SetRotation(engine::Quat::Slerp(transform()->rotation(), p->rotation(), SWIM_TURN));
    }
}

void ConsortFamily::GetHit(Game::IDamagable* damager, float dmg) {
    (void)damager;
    (void)dmg;
    // The arguments change nothing: with health above 0 a hit passes without effect.
    if (health <= 0.f) SetState(State::Dead);
}

// The live transform, so whoever asks can follow the member as it moves.
engine::Transform* ConsortFamily::Position() const {
    return transform();
}

}  // namespace Mossgrove::Family
