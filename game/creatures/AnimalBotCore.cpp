/*
 * Carries the shared life of an animal bot, from waking through wandering and biting to death and
 * return to the pool. Derived kinds call SetUp once at their start and Revive on every enable,
 * then ask ThinkingNow each frame whether to act. Damage comes in through GetHit, which reports
 * the kill and hands over to the kind's EnterDeath; that leads to DieEntry and the Death routine.
 * Health at or below zero is the one sign of death, and most references are checked before use
 * because a bot may lack the component.
 */
#include "game/creatures/AnimalBotCore.h"

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/creatures/EatableBot.h"
#include "game/creatures/HealthBar.h"
#include "game/creatures/Spawner.h"
#include "game/flow/GameState.h"
#include "game/flow/popup/PopupController.h"
#include "game/player/Player.h"
#include "game/sound/SoundController.h"
#include "game/utils/Timer.h"

namespace Mossgrove::Game {

namespace {
constexpr float kPopupTime = 2.f;

// A number as the popups show it: up to seven significant digits, no trailing zeros ("6", "2.5").
std::string NumberText(float v) {
    char buf[32];
    // Seven digits plus sign, point and exponent stay far below 32 characters, so the text is not
    // cut.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

void Play(const std::string& name, float volume, float pitch) {
    if (Sound::SoundController* sound = Sound::SoundController::Instance()) sound->Play(name, volume, pitch);
}

// Volume and pitch each uniform in [0.8, 1.2], drawn in that order.
void PlayVaried(const std::string& name) {
    // Drawn into locals because C++ leaves the evaluation order of function arguments open; two
    // draws inside the call could swap places.
    const float volume = engine::Random::Range(0.8f, 1.2f);
    const float pitch = engine::Random::Range(0.8f, 1.2f);
    Play(name, volume, pitch);
}
}  // namespace

// Copies the base part and the editor values only. Health, enemy, timer and component references
// start at their defaults, so a clone finds its own in SetUp instead of driving the original's.
AnimalBotCore::AnimalBotCore(const AnimalBotCore& o)
    : AnimalBotBase(o),
      groundMask(o.groundMask),
      speed(o.speed),
      soundOnGetHit(o.soundOnGetHit),
      soundOnDie(o.soundOnDie),
      xp(o.xp),
      damage(o.damage),
      health(o.health),
      attackRangeDist(o.attackRangeDist),
      pursueRangeDist(o.pursueRangeDist) {}

void AnimalBotCore::SetCurrHealth(float value) {
    currHealth = value;
    ChangedHealth();
}

engine::Transform* AnimalBotCore::Position() const {
    return transform();
}

// Runs at the first frame, after the first enable, so the player chosen here replaces the enemy
// that Revive cleared. Later enables run Revive alone.
void AnimalBotCore::SetUp(bool agentAmongChildren) {
    agent.Reset(agentAmongChildren ? GetComponentInChildren<engine::NavMeshAgent>()
                                   : GetComponent<engine::NavMeshAgent>());
    if (agent) agent->speed = speed;
    animator.Reset(GetComponent<engine::Animator>());
    // The cooldown lives on the bot's object; a bot built without one gets its own.
    Utils::Timer* timer = GetComponent<Utils::Timer>();
    if (!timer) timer = gameObject()->AddComponent<Utils::Timer>();
    timerAttack.Reset(timer);
    eatableBot.Reset(GetComponentInChildren<EatableBot>());
    healthBar_.Reset(GetComponentInChildren<HealthBar>());

    animSpeed = engine::Animator::StringToHash("Speed");
    animDeath = engine::Animator::StringToHash("Death");
    animAttck = engine::Animator::StringToHash("Attack");
    animRandAttck = engine::Animator::StringToHash("RandAttack");

    // Squared once so range tests need no square root: 2 and 15 become 4 and 225, compared with
    // SqrDistanceTo. A distance changed after this has no effect until it is squared again.
    attackRangeSqrDist = attackRangeDist * attackRangeDist;
    pursueRangeSqrDist = pursueRangeDist * pursueRangeDist;
    timer->SetCooldown(ATTACK_COOLDOWN);

    Player* player = nullptr;
    if (GameState* state = GameState::instance.get()) player = state->player.get();
    if (!player) player = engine::FindObjectOfType<Player>();
    enemy.Reset(player);

    groundAndWaterMask = waterMask.value | groundMask.value;
}

// Raising the health also ends Dead(), which lets the bot think and take hits again.
void AnimalBotCore::Revive() {
    SetCurrHealth(health);
    enemy.Reset();
    // The pool hands the bot out again in the pose it had when it went back (often its death):
    // the animator starts over like a freshly placed one.
    if (started())
        if (engine::Animator* a = animator.get()) a->Rebind();
}

// Time is added up even in frames that return false, so none is lost: after three skipped frames
// of 0.02 s, the fourth reports a thinkTime of 0.08. A bot without an agent thinks every frame.
bool AnimalBotCore::ThinkingNow() {
    sinceThought_ += engine::Time::deltaTime;
    const engine::NavMeshAgent* a = agent.get();
    if (a) {
        FollowAgentTurns(*a);
        // Stepped in the last frame (or off the mesh, or the crowd stood still while the game was
        // paused), or in a frame it sat out.
        if (!a->steppedLastFrame() && a->stepCount() == seenSteps_) return false;
        seenSteps_ = a->stepCount();
    }
    thinkTime = sinceThought_;
    sinceThought_ = 0.f;
    return true;
}

void AnimalBotCore::FollowAgentTurns(const engine::NavMeshAgent& a) {
    const int stride = a.stepStride();
    if (stride == updateStride()) return;
    // Its own place in the rhythm, so the far ones do not all run in the same frame.
    const int phase = static_cast<int>(GetInstanceID() & 3);
    // The low two bits of the id give a phase from 0 to 3: ids 8, 9, 10 and 11 get 0, 1, 2 and 3,
    // and 12 shares 0 again. Animator and health bar get the same pair so they run in the bot's
    // own frames.
    SetUpdateTurns(stride, phase);
    if (engine::Animator* anim = animator.get()) anim->SetUpdateTurns(stride, phase);
    if (engine::Behaviour* bar = healthBar_.get()) bar->SetUpdateTurns(stride, phase);
}

bool AnimalBotCore::AgentReady() const {
    const engine::NavMeshAgent* a = agent.get();
    return a && a->isActiveAndEnabled() && a->isOnNavMesh();
}

void AnimalBotCore::SetSpeedParameter(float value) {
    if (engine::Animator* a = animator.get()) a->SetFloat(animSpeed, value);
}

void AnimalBotCore::SetSpeedFromAgent() {
    if (engine::NavMeshAgent* a = agent.get()) SetSpeedParameter(glm::length(a->velocity()));
}

void AnimalBotCore::StopAgent() {
    if (engine::NavMeshAgent* a = agent.get()) a->SetIsStopped(true);
}

void AnimalBotCore::LetAgentMove(float agentSpeed) {
    if (engine::NavMeshAgent* a = agent.get()) {
        a->SetIsStopped(false);
        a->speed = agentSpeed;
    }
}

void AnimalBotCore::Wander(float range) {
    const bool ready = AgentReady();
    if (ready) agent->SetIsStopped(false);
    // Written on every call: it undoes the higher speed a chase left on the agent and picks up
    // changes ChangeSpeed made to the field.
    if (engine::NavMeshAgent* a = agent.get()) a->speed = speed;
    SetSpeedFromAgent();
    if (ready && agent->remainingDistance() < NEW_DESTINATION_LEFT)
        agent->SetDestination(FindNewDestination(range));
}

float AnimalBotCore::SqrDistanceTo(const IDamagable& other) const {
    const engine::Transform* t = other.Position();
    // A target without a transform counts as infinitely far, so it fails every "nearer than" test.
    if (!t) return engine::kInfinity;
    const engine::Vector3 d = t->position() - transform()->position();
    return glm::dot(d, d);
}

engine::Vector3 AnimalBotCore::FindNewDestination(float range) {
    const engine::Vector3 origin = transform()->position();
    // Without any mesh point found the bot stays where it is (the next frame tries again).
    engine::Vector3 found = origin;
    for (int i = 0; i < DESTINATION_TRIES; ++i) {
        // The wish lies on a sphere, often above or below the terrain; SamplePosition pulls it
        // onto the mesh. A failed sample uses up a try and leaves the last found point as it was.
        const engine::Vector3 wish = engine::Random::onUnitSphere() * range + origin;
        engine::NavMeshHit hit;
        if (!engine::NavMesh::SamplePosition(wish, hit, range, groundMask.value)) continue;
        found = hit.position;
        engine::RaycastHit ground;
        const engine::Vector3 from(found.x, DESTINATION_RAY_HEIGHT, found.z);
        // From height 60 the ray reaches down to -140. Its mask includes water and it also hits
        // triggers, so water lying over the ground is struck first, fails the layer test and costs
        // a try.
        if (engine::Physics::Raycast(from, engine::Vector3(0.f, -1.f, 0.f), ground, DESTINATION_RAY_LENGTH,
                                     groundAndWaterMask, engine::QueryTriggerInteraction::Collide) &&
            ground.collider && groundMask.Contains(ground.collider->gameObject()->layer))
            return found;
    }
    return found;
}

void AnimalBotCore::Attack(float biteDamage) {
    IDamagable* target = enemy.get();
    if (!target) return;
    if (engine::Transform* t = target->Position())
        ShowPopup(t->position() + engine::Vector3(0.f, 1.f, 0.f), biteDamage,
                  PopupController::DAMAGE_TAKEN_COLOR);
    // The damage lands as the bite starts, not when the animation reaches the enemy.
    target->GetHit(this, biteDamage);
    StartCoroutine(PlaySound());
}

engine::Routine AnimalBotCore::PlaySound() {
    co_await engine::Seconds(0.8f);
    PlayVaried(ATTACK_SND);
}

void AnimalBotCore::FaceEnemy() {
    IDamagable* target = enemy.get();
    engine::Transform* t = target ? target->Position() : nullptr;
    if (!t) return;
    engine::Vector3 d = t->position() - transform()->position();
    // Dropping the height keeps the bot upright on slopes. The check below it avoids normalizing a
    // zero vector when both stand on the same spot.
    d.y = 0.f;
    if (glm::dot(d, d) < 1e-8f) return;
    transform()->SetRotation(engine::Quat::LookRotation(glm::normalize(d)));
}

void AnimalBotCore::DieEntry() {
    if (engine::Animator* a = animator.get()) a->SetTrigger(animDeath);
    if (EatableBot* body = eatableBot.get()) body->Dead();
    StartCoroutine(Death());
}

void AnimalBotCore::GetHit(IDamagable* damager, float hitDamage) {
    // Because a dead bot stops here, experience, score and the kill are reported once per life.
    // With health 10, a hit of 4 leaves 6 and plays a hurt sound; another 6 leaves 0 and takes the
    // death path.
    if (Dead()) return;
    if (!enemy && damager) enemy.Reset(damager);
    SetCurrHealth(CurrHealth() - hitDamage);
    ShowPopup(transform()->position() + engine::Vector3(0.f, 1.f, 0.f), hitDamage,
              PopupController::DAMAGE_DEALT_COLOR);
    OnHurt();
    if (!Dead()) {
        PlayOneOf(soundOnGetHit);
        return;
    }
    PlayOneOf(soundOnDie);
    EnterDeath();
    GameState* state = GameState::instance.get();
    if (state) state->AddXpToPlayer(xp);
    if (Spawner* s = spawner.get())
        if (PopupController* popup = s->popup.get())
            popup->ShowXp(transform()->position() + engine::Vector3(0.f, 2.f, 0.f), std::to_string(xp),
                          kPopupTime, 0.f);
    if (state) {
        state->AddScores(KILL_SCORES);
        state->AddBotKilled(gameObject()->name);
    }
}

void AnimalBotCore::ShowPopup(const engine::Vector3& at, float value, const engine::Color& color) {
    Spawner* s = spawner.get();
    PopupController* popup = s ? s->popup.get() : nullptr;
    if (popup) popup->Show(at, NumberText(value), color, kPopupTime, 0.f);
}

void AnimalBotCore::PlayOneOf(const std::vector<std::string>& sounds) {
    // An empty list must leave here, as there would be no valid index. The upper bound below is
    // exclusive, so three sounds give 0 to 2.
    if (sounds.empty()) return;
    PlayVaried(sounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sounds.size())))]);
}

engine::Routine AnimalBotCore::Death() {
    co_await engine::Seconds(BODY_TIME);
    ReturnToSpawner();
}

engine::Routine AnimalBotCore::DeactivateNextFrame() {
    co_await engine::NextFrame{};
    gameObject()->SetActive(false);
}

void AnimalBotCore::Eaten() {
    // Stops the pending Death routine first; otherwise its wait could run out later and send the
    // same bot back a second time.
    StopAllCoroutines();
    ReturnToSpawner();
}

void AnimalBotCore::ReturnToSpawner() {
    if (Spawner* s = spawner.get())
        s->ReturnInPull(this);
    else
        gameObject()->SetActive(false);
}

void AnimalBotCore::StartSpeedGate(float& initialSpeed, engine::Ref<engine::Transform>& player) {
    GameState* state = GameState::instance.get();
    Player* p = state ? state->player.get() : nullptr;
    player.Reset(p ? p->transform() : nullptr);
    // The speed must be saved before it is zeroed, since the routine restores it from this value.
    initialSpeed = speed;
    speed = 0.f;
    StartCoroutine(ChangeSpeed(initialSpeed, player));
}

engine::Routine AnimalBotCore::ChangeSpeed(float initialSpeed, engine::Ref<engine::Transform> player) {
    co_await engine::Seconds(1.f);
    while (gameObject()->activeInHierarchy()) {
        const engine::Transform* p = player.get();
        const bool far =
            p && engine::Vec3::Distance(transform()->position(), p->position()) > QUEST_WAKE_DISTANCE;
        // Only the field changes; the agent follows when a move order next copies it. At 31 m the
        // speed is 0, at exactly 30 m it is initialSpeed, and without a player the bot counts as
        // near.
        speed = far ? 0.f : initialSpeed;
        co_await engine::Seconds(1.f);
    }
}

}  // namespace Mossgrove::Game
