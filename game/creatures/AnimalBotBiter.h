#pragma once
#include "engine/core/Routine.h"
#include "game/creatures/AnimalBotCore.h"

namespace Mossgrove::Game {

// The state machine of the bots that bite: the hostile bot and the peaceful one (which bites only
// once it has been hurt). It wanders, chases its enemy inside the pursue range at twice its speed,
// and bites inside the attack range every 2 s: the cooldown restarts with each bite and the bite
// is followed by a 1.5 s pause.
class AnimalBotBiter : public AnimalBotCore {
public:
    enum class State { Idle = 0, Move = 1, Attack = 2, Death = 3, Pursue = 4, Attacking = 5 };

    static constexpr float WANDER_RANGE = 20.f;
    static constexpr float ATTACKING_PAUSE = 1.5f;
    static constexpr float PURSUE_SPEED_FACTOR = 2.f;
    // A chase ends this far into the bite reach (as a share of attackRangeDist), so a small step
    // back of the enemy does not break off the bites, and the bot stands off its enemy's body.
    static constexpr float STAND_IN_REACH = 0.8f;
    static constexpr float FACE_TURN_SPEED = 270.f;  // degrees per second while it waits to bite

    State currentState = State::Idle;

    // Runs the entry actions of `state` (also when it is the current state already).
    void EnterState(State state);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    AnimalBotBiter() = default;
    AnimalBotBiter(const AnimalBotBiter& o) : AnimalBotCore(o) {}

    // Whether the bot goes for its enemy at all (the peaceful bot only after being hurt).
    virtual bool Agressive() const { return true; }
    // The hostile bot's agent may sit on a child; the peaceful bot's is on its own object.
    virtual bool AgentAmongChildren() const { return true; }
    void EnterDeath() override { EnterState(State::Death); }

private:
    void PlayBite();
    // The chase's stopping distance: the stand-off inside the reach, or none where the enemy
    // stands off the mesh and the path ends further from it.
    void KeepChaseInReach();
    // In reach between bites: keeps turning to face the enemy, as the bite itself does at once.
    void TurnToEnemy(float dt);
    engine::Routine Attacking();
};

}  // namespace Mossgrove::Game
