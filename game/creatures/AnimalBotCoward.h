#pragma once
#include "engine/core/Routine.h"
#include "game/creatures/AnimalBotCore.h"

namespace Mossgrove::Game {

// A coward animal bot: it never attacks. It wanders like the hostile bot; once hurt, it runs at
// three times its speed to a spot up to 100 units away whenever its enemy comes nearer than
// attackRangeDist (the flight distance), for 5 s at a time. Killed, it lies 20 s as food.
class AnimalBotCoward : public AnimalBotCore {
public:
    enum class State { Idle = 0, Move = 1, Death = 2, RunAway = 3, RunningAway = 4 };

    static constexpr float WANDER_RANGE = 30.f;
    static constexpr float FLIGHT_RANGE = 100.f;
    static constexpr float FLIGHT_SPEED_FACTOR = 3.f;
    static constexpr float FLIGHT_TIME = 5.f;
    static constexpr float BACK_ON_MESH_DISTANCE = 30.f;

    bool currentCowardice = false;  // hurt since it was last enabled
    State currentState = State::Idle;

    AnimalBotCoward() = default;
    AnimalBotCoward(const AnimalBotCoward& o) : AnimalBotCore(o) {}

    // Runs the entry actions of `state` (also when it is the current state already).
    void EnterState(State state);

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnHurt() override { currentCowardice = true; }
    void EnterDeath() override { EnterState(State::Death); }

private:
    engine::Routine CowardBotRun();
    // One frame after being enabled: the agent drives the bot again, put back on the mesh if the
    // pool placed it off it.
    engine::Routine EnableAgent();
};

}  // namespace Mossgrove::Game
