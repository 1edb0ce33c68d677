/*
 * Sends a bot from point to point in a ring. Start finds the components and Initialize aims at
 * point 0; after that Update watches the agent's remaining distance, advances currentPointIndex
 * and calls SetDestination again.
 */
#include "game/quests/companions/QuestRunningBehaviour.h"

#include "engine//core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/locomotion/AnimalAIControl.h"
#include "engine/nav/NavMeshAgent.h"

namespace Mossgrove::Quests {

void QuestRunningBehaviour::RemapReferences(const engine::CloneMap& map) {
    map.Remap(agent);
    map.Remap(animalControl);
    for (auto& p : points) map.Remap(p);
}

// Nothing else starts the loop, and a runner that never got a destination would wait for the
// every-frame rule to move it on.
void QuestRunningBehaviour::Start() {
    if (!agent) agent.Reset(GetComponentInChildren<engine::NavMeshAgent>(true));
    if (!animalControl) animalControl.Reset(GetComponent<engine::AnimalAIControl>());
    Initialize();
}

void QuestRunningBehaviour::Initialize() {
    currentPointIndex = 0;
    lastFrameNavmeshEnabled = true;
    SetDestination();
}

void QuestRunningBehaviour::SetDestination() {
    // Covers an empty list too: with size 0, index 0 is already out of range.
    if (currentPointIndex < 0 || currentPointIndex >= static_cast<std::int32_t>(points.size())) return;
    engine::Transform* point = points[static_cast<std::size_t>(currentPointIndex)].get();
    if (!point) return;
    if (engine::AnimalAIControl* ai = animalControl.get()) ai->SetTarget(point);
    if (engine::NavMeshAgent* a = agent.get(); a && a->isActiveAndEnabled())
        a->SetDestination(point->position());
}

bool QuestRunningBehaviour::AgentLive() const {
    const engine::NavMeshAgent* a = agent.get();
    return a && a->isActiveAndEnabled();
}

void QuestRunningBehaviour::Update() {
    timeDelay += engine::Time::deltaTime;
    // The delay keeps a short distance read just after a switch from skipping a point, and an
    // agent that has just come back must have been live on the previous frame before its distance
    // counts.
    if (AgentLive() && agent->remainingDistance() < REACH_DISTANCE && timeDelay > SWITCH_DELAY &&
        lastFrameNavmeshEnabled && !points.empty()) {
        timeDelay = 0.f;
        ++currentPointIndex;
        // With three points the index goes 0, 1, 2, then 3 wraps to 0.
        if (currentPointIndex >= static_cast<std::int32_t>(points.size())) currentPointIndex = 0;
        SetDestination();
    }
    // Must stay last, since the test above needs the previous frame's value.
    lastFrameNavmeshEnabled = AgentLive();
}

}  // namespace Mossgrove::Quests
