#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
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

namespace Mossgrove::Quests {

// A companion for a quest: it follows the player's animal and goes for whatever the player bites,
// once a second while it is in reach. Hits do not hurt it (a companion with health never dies), and
// one left far behind is brought up behind the player.
class QuestBotFollower : public engine::Behaviour, public Game::IDamagable {
public:
    enum class State { Follow = 0, Attack = 1, Dead = 2, No = 3 };

    static constexpr float ATTACK_PERIOD = 1.f;     // seconds
    static constexpr float TELEPORT_PERIOD = 10.f;  // seconds
    static constexpr float TELEPORT_DISTANCE = 120.f;

    float maxHealth = 10.f;
    float health = 10.f;
    float damage = 1.f;
    float attackRangeDist = 4.f;
    float attackRangeSqrDist = 16.f;
    engine::Ref<engine::AnimalAIControl> animalAI;
    engine::Ref<engine::AnimalController> animal;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Transform> playerTransform;
    engine::Ref<Game::PlayerAttackTrigger> playerAttackTrigger1;
    engine::Ref<Game::PlayerAttackTrigger> playerAttackTrigger2;
    engine::Ref<Game::PlayerAttackTrigger> playerAttackTrigger3;
    engine::Ref<Game::PlayerAttackTrigger> playerAttackTrigger4;
    State currentState = State::No;
    engine::Ref<Game::IDamagable> enemy;
    engine::RoutineHandle attackEnemyRoutine{};

    QuestBotFollower() = default;
    QuestBotFollower(const QuestBotFollower& o);

    void GetHit(Game::IDamagable* damager, float damage) override;
    engine::Transform* Position() const override;
    bool IsDead() const override { return health <= 0.f; }

    void FollowPlayer();
    void SetState(State state);
    // The player hit target.
    void FindEnemy(Game::IDamagable* target);
    void Teleport();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine AttackEnemy();
    engine::Routine TeleportLoop();
    void StopAttack();
    void LetAgentMove(bool move);
    void Listen(bool on);

    bool started_ = false;
    bool listening_ = false;
};

}  // namespace Mossgrove::Quests
