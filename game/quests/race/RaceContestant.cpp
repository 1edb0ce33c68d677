/*
 * Drives one bot from checkpoint to checkpoint. Initialize resets it and starts the countdown
 * coroutine, which sets the first destination; Update then advances currentPointIndex as the agent
 * closes in, and reports to the race through ContestantArrived after the last one.
 */
#include "game/quests/race/RaceContestant.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/locomotion/AnimalAIControl.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/quests/race/RacePoint.h"
#include "game/quests/race/RaceQuest.h"

namespace Mossgrove::Quests {

void RaceContestant::RemapReferences(const engine::CloneMap& map) {
    map.Remap(agent);
    map.Remap(animalControl);
    map.Remap(quest);
    for (auto& p : points) map.Remap(p);
}

void RaceContestant::Initialize(RaceQuest& race, engine::Transform* position) {
    quest.Reset(&race);
    // This is a copy, so the race has to complete its list before it calls Initialize.
    points = race.points;
    finished = false;
    started = false;
    if (position) {
        transform()->SetPositionAndRotation(position->position(), position->rotation());
        if (engine::NavMeshAgent* a = agent.get()) a->Warp(position->position());
    }
    currentPointIndex = 0;
    lastFrameNavmeshEnabled = true;
    StartCoroutine(StartAfterCountdown());
}

engine::Routine RaceContestant::StartAfterCountdown() {
    co_await engine::Seconds(START_DELAY);
    SetDestination();
    // Until this is set, Update ignores the remaining distance, which does not yet refer to a
    // checkpoint.
    started = true;
}

void RaceContestant::SetDestination() {
    // An index out of range or an empty reference leaves the former destination in place.
    if (currentPointIndex < 0 || currentPointIndex >= static_cast<std::int32_t>(points.size())) return;
    RacePoint* point = points[static_cast<std::size_t>(currentPointIndex)].get();
    if (!point) return;
    if (engine::AnimalAIControl* ai = animalControl.get()) ai->SetTarget(point->transform());
    if (engine::NavMeshAgent* a = agent.get(); a && a->isActiveAndEnabled())
        a->SetDestination(point->transform()->position());
}

bool RaceContestant::AgentLive() const {
    const engine::NavMeshAgent* a = agent.get();
    return a && a->isActiveAndEnabled();
}

void RaceContestant::Update() {
    // Grows during the countdown too and is reset only at a switch, so SWITCH_DELAY does not hold
    // back the first checkpoint.
    timeDelay += engine::Time::deltaTime;
    const bool live = AgentLive();
    if (started && live && !finished && timeDelay > SWITCH_DELAY && lastFrameNavmeshEnabled &&
        agent->remainingDistance() < REACH_DISTANCE) {
        timeDelay = 0.f;
        ++currentPointIndex;
        if (currentPointIndex < static_cast<std::int32_t>(points.size())) {
            SetDestination();
        } else {
            // With three points, reaching the last raises the index from 2 to 3 and ends the run;
            // the flag keeps the arrival from being reported again.
            finished = true;
            if (RaceQuest* race = quest.get()) race->ContestantArrived(*this);
        }
    }
    lastFrameNavmeshEnabled = AgentLive();
}

}  // namespace Mossgrove::Quests
