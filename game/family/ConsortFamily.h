#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/creatures/CatchUp.h"
#include "game/player/IDamagable.h"

namespace engine {
class AnimalAIControl;
class AnimalController;
class NavMeshAgent;
class Transform;
}  // namespace engine
namespace Mossgrove::Game {
class PlayerAttackTrigger;
}

namespace Mossgrove::Family {

// A family member in the world, mate or baby: it follows the player through the AI control,
// goes for whatever the player bites and hits it once a second from close by, is put back beside
// the player when left far behind or when the player is teleported from beside it, and paddles
// after the player when it swims off the mesh.
// Bites never lower its health.
class ConsortFamily : public engine::Behaviour, public Game::IDamagable {
public:
    enum class State { Follow = 0, Attack = 1, Dead = 2, No = 3 };

    static constexpr float ATTACK_PERIOD = 1.f;        // seconds between hits
    static constexpr float ATTACK_STOPPING = 3.f;      // m the agent stops short of an enemy
    static constexpr float TELEPORT_PERIOD = 10.f;     // seconds between far checks
    static constexpr float TELEPORT_DISTANCE = 120.f;  // m behind the player that counts as lost
    static constexpr float SWIM_NEAR = 5.f;            // m: near enough to the player while swimming
    static constexpr float SWIM_WAIT = 2.f;            // seconds off the mesh before paddling on
    static constexpr float SWIM_TURN = 0.01f;          // of the way per frame
    static constexpr float GROUND_CHECK = 0.5f;        // seconds between looks for ground underfoot

    float maxHealth = 10.f;
    float health = 10.f;
    float damage = 1.f;
    float attackRangeDist = 3.8f;
    engine::Ref<engine::AnimalAIControl> animalAI;
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::AnimalController> animal;
    engine::Ref<Game::PlayerAttackTrigger> playerAttackTrigger1;
    engine::Ref<Game::PlayerAttackTrigger> playerAttackTrigger2;
    engine::Ref<Game::PlayerAttackTrigger> playerAttackTrigger3;
    engine::Ref<Game::PlayerAttackTrigger> playerAttackTrigger4;
    State currentState = State::No;
    engine::Ref<Game::IDamagable> enemy;
    engine::RoutineHandle attackEnemyRoutine;
    float attackRangeSqrDist = 0.f;
    float stoppingDisst = 0.f;
    float timerSwimKostil = 0.f;
    // Where beside the player it walks: a place of its own (by its place in the family), to one
    // side and a little back, so the family does not trail in one file through the camera's view.
    engine::Ref<engine::Transform> followSlot;

    // The player's side, right then left, then further back; in the player's own frame (z ahead).
    static engine::Vector3 SlotOffset(int index);

    ConsortFamily() = default;
    ConsortFamily(const ConsortFamily& o)
        : Behaviour(o),
          maxHealth(o.maxHealth),
          health(o.health),
          damage(o.damage),
          attackRangeDist(o.attackRangeDist) {}

    // The player bit `target`: go for it while it lives. The player and the family are never
    // taken for enemies (the player's jaws can close on a member too).
    void FindEnemy(Game::IDamagable* target);
    void FollowPlayer();
    void SetState(State state);

    // IDamagable: a member's health is never lowered; it only dies when it already had none.
    void GetHit(Game::IDamagable* damager, float damage) override;
    engine::Transform* Position() const override;
    bool IsDead() const override { return health <= 0.f; }

    void Start() override;
    void Update() override;
    void OnDisable() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine GetCloserAndAttack();
    engine::Routine GoToPlayer();
    bool AgentLive() const;
    void Subscribe(bool on);
    // Comes along when the player is teleported (into the den and out again) and never stays
    // over nothing (a den unloaded under it).
    void StayWithPlayer();
    bool subscribed_ = false;
    Game::TeleportWatch teleportWatch_;
    float groundCheckIn_ = 0.f;
};

}  // namespace Mossgrove::Family
