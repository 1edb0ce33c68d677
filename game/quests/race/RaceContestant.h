#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AnimalAIControl;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace Mossgrove::Quests {

class RacePoint;
class RaceQuest;

// A bot running the race's course over the navigation mesh, checkpoint by checkpoint, whether the
// checkpoint is live for the player or not. It moves on when it is within 2 m of its checkpoint,
// never twice within 1.5 s, and never in the first frame after its agent came back on (a fresh
// agent's remaining distance is not yet its path's).
class RaceContestant : public engine::Behaviour {
public:
    static constexpr float START_DELAY = 3.f;     // seconds: the countdown
    static constexpr float REACH_DISTANCE = 2.f;  // metres of path left that count as there
    static constexpr float SWITCH_DELAY = 1.5f;   // seconds between two checkpoint switches

    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::AnimalAIControl> animalControl;
    std::int32_t currentPointIndex = 0;
    std::vector<engine::Ref<RacePoint>> points;
    engine::Ref<RaceQuest> quest;
    bool finished = false;
    bool started = false;
    bool lastFrameNavmeshEnabled = false;
    float timeDelay = 0.f;

    RaceContestant() = default;
    RaceContestant(const RaceContestant&) = default;

    // Puts the bot on its start spot; it sets off when the countdown is over.
    void Initialize(RaceQuest& race, engine::Transform* position);

    void Update() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine StartAfterCountdown();
    void SetDestination();
    bool AgentLive() const;
};

}  // namespace Mossgrove::Quests
