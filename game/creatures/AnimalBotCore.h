#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/LayerMask.h"
#include "game/creatures/AnimalBotBase.h"
#include "game/player/IDamagable.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine
namespace Mossgrove::Utils {
class Timer;
}

namespace Mossgrove::Game {

class EatableBot;

// What the hostile, coward and peaceful bots have in common: health, the wandering destination,
// the bite, the damage and experience popups, the sounds, the kill report, the body that stays as
// food and the way back to the pool. Each kind adds its own state machine.
class AnimalBotCore : public AnimalBotBase, public IDamagable {
public:
    static constexpr const char* ATTACK_SND = "Attack_snd";
    static constexpr float ATTACK_COOLDOWN = 2.f;  // seconds between bites
    static constexpr float BODY_TIME = 20.f;       // seconds a body lies as food
    static constexpr int KILL_SCORES = 15;
    static constexpr float NEW_DESTINATION_LEFT = 4.f;  // metres left before a wanderer picks a new spot
    static constexpr int DESTINATION_TRIES = 6;
    static constexpr float DESTINATION_RAY_HEIGHT = 60.f;
    static constexpr float DESTINATION_RAY_LENGTH = 200.f;

    // --- editor values ---
    engine::LayerMask groundMask = 1;  // ground a bot may walk to; also its navigation area mask
    float speed = 3.5f;                // m/s of the agent when wandering
    std::vector<std::string> soundOnGetHit;
    std::vector<std::string> soundOnDie;
    int xp = 10;                   // experience for the kill
    float damage = 1.f;            // one bite
    float health = 10.f;           // MaxHealth
    float attackRangeDist = 2.f;   // bites nearer than this (the coward flees nearer than this)
    float pursueRangeDist = 15.f;  // chases nearer than this

    // --- run time ---
    float currHealth = 0.f;
    engine::Ref<Utils::Timer> timerAttack;
    engine::Ref<engine::NavMeshAgent> agent;
    float attackRangeSqrDist = 0.f;
    float pursueRangeSqrDist = 0.f;
    engine::Ref<engine::Animator> animator;
    int animSpeed = 0, animDeath = 0, animAttck = 0, animRandAttck = 0;
    engine::Ref<EatableBot> eatableBot;  // may be empty: such a bot can't be eaten
    engine::Ref<IDamagable> enemy;       // whom it chases, bites or flees from; may be empty
    int groundAndWaterMask = 0;

    float CurrHealth() const override { return currHealth; }
    void SetCurrHealth(float value) override;
    float MaxHealth() const override { return health; }
    void SetMaxHealth(float value) override { health = value; }
    bool Dead() const { return CurrHealth() <= 0.f; }

    // IDamagable. A dead bot ignores hits; the first attacker becomes the enemy and stays it.
    void GetHit(IDamagable* damager, float damage) override;
    engine::Transform* Position() const override;
    bool IsDead() const override { return Dead(); }
    bool AimAssistTarget() const override { return true; }

    // The player ate the body: every routine stops and the bot goes back to its spawner now.
    void Eaten();

    // A point on the navigation mesh within `range` whose ground (not water) a ray from above
    // finds; after six misses, the last mesh point found anyway.
    engine::Vector3 FindNewDestination(float range);

protected:
    AnimalBotCore() = default;
    AnimalBotCore(const AnimalBotCore& o);

    // The first frame: agent (on the object, or also among its children), animator, timer, body,
    // parameter ids, squared ranges, the bite cooldown, the player as enemy, the masks.
    void SetUp(bool agentAmongChildren);
    // Every enable: full health (raising HealthChanged), no enemy.
    void Revive();

    // Right after the damage popup of a hit.
    virtual void OnHurt() {}
    // Enters the kind's own death state.
    virtual void EnterDeath() = 0;
    // Started on entering the death state: by default the body lies 20 s, then goes back.
    virtual engine::Routine Death();

    // A bite of `damage` at the enemy: a red number over it, the hit itself, the sound 0.8 s later.
    void Attack(float damage);
    void FaceEnemy();
    // Active, enabled and on the mesh: only then do the guarded agent orders apply.
    bool AgentReady() const;
    // Far from the player the body moves in steps a few frames apart; the bot, its animator and its
    // health bar then run in the same rhythm (frame callbacks in turns), it thinks once its body has
    // stepped since it last did, and thinkTime is how long that has been.
    bool ThinkingNow();
    float thinkTime = 0.f;
    void SetSpeedFromAgent();
    void SetSpeedParameter(float value);
    void StopAgent();
    void LetAgentMove(float agentSpeed);
    // Move: wander on, picking a new spot within `range` when less than 4 m are left.
    void Wander(float range);
    // The death entry shared by every kind: trigger "Death", the body becomes edible, Death().
    void DieEntry();
    float SqrDistanceTo(const IDamagable& other) const;
    // Back to the spawner; a bot without one (placed by a quest) is switched off instead.
    void ReturnToSpawner();
    // The quest bots' gate, started when they are enabled: speed 0 now, then every second 0 while
    // the player is more than QUEST_WAKE_DISTANCE away and initialSpeed otherwise.
    void StartSpeedGate(float& initialSpeed, engine::Ref<engine::Transform>& player);
    engine::Routine ChangeSpeed(float initialSpeed, engine::Ref<engine::Transform> player);
    // Quest bots' death: the body vanishes one frame later.
    engine::Routine DeactivateNextFrame();
    static constexpr float QUEST_WAKE_DISTANCE = 30.f;

private:
    float sinceThought_ = 0.f;
    std::uint32_t seenSteps_ = 0;               // the agent's step count when it last thought
    engine::Ref<engine::Behaviour> healthBar_;  // follows the same turns
    void FollowAgentTurns(const engine::NavMeshAgent& a);
    // Bites the bot gives show in the taken colour on the one bitten, hits it takes in the dealt
    // colour on the bot.
    void ShowPopup(const engine::Vector3& at, float value, const engine::Color& color);
    void PlayOneOf(const std::vector<std::string>& sounds);
    engine::Routine PlaySound();
};

}  // namespace Mossgrove::Game
