/*
 * Steers an animal along a path planned by its NavMeshAgent. Each frame Update tells the agent
 * where the animal is, renews the destination when due, and turns the agent's steering point into
 * a Move direction and a sprint flag. Without a usable path, on arrival or at death it halts the
 * animal instead.
 */
#include "engine/locomotion/AnimalAIControl.h"

#include <cmath>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {

namespace {
// Arrival has some give, so an animal standing at its stopping distance does not tremble.
constexpr float kResumeMargin = 0.5f;
}  // namespace

void AnimalAIControl::SetTarget(Transform* t) {
    target.Reset(t);
    dirty_ = true;
    arrived_ = false;
}

void AnimalAIControl::FindParts() {
    if (!animal_) animal_.Reset(GetComponent<AnimalController>());
    // The animal's own agent is preferred over one on a child.
    if (!agent_) {
        NavMeshAgent* a = GetComponent<NavMeshAgent>();
        if (!a) a = GetComponentInChildren<NavMeshAgent>(true);
        agent_.Reset(a);
    }
    if (NavMeshAgent* a = agent_.get()) {
        a->updatePosition = false;
        a->updateRotation = false;
    }
}

void AnimalAIControl::Awake() {
    FindParts();
}

// Parts added after this component (builders add children later) are found on the first frame.
void AnimalAIControl::Start() {
    FindParts();
}

void AnimalAIControl::OnEnable() {
    if (NavMeshAgent* a = agent_.get()) {
        a->updatePosition = false;
        a->updateRotation = false;
    }
    dirty_ = true;
}

void AnimalAIControl::OnDisable() {
    Halt();
}

void AnimalAIControl::RemapReferences(const CloneMap& map) {
    // A target inside the copied tree follows the copy; one outside stays.
    map.Remap(target);
    map.Remap(animal_);
    map.Remap(agent_);
}

void AnimalAIControl::Halt() {
    if (AnimalController* a = animal_.get()) {
        a->Move(Vector3(0.f));
        a->Shift = false;
    }
}

void AnimalAIControl::Update() {
    AnimalController* animal = animal_.get();
    NavMeshAgent* agent = agent_.get();
    if (!animal || !agent) return;
    if (animal->dead()) {
        Halt();
        return;
    }
    const bool live = agent->isActiveAndEnabled() && agent->isOnNavMesh();
    const Vector3 at = animal->transform()->position();
    // The agent does not move itself, so it has to be told the real position before it plans.
    if (live) agent->SetNextPosition(at);
    Transform* t = target.get();
    sinceUpdate_ += Time::deltaTime;
    if (t && live && (dirty_ || sinceUpdate_ >= updateInterval)) {
        sinceUpdate_ = 0.f;
        // A refused destination leaves dirty_ set, so it is tried again next frame.
        if (agent->SetDestination(t->position())) dirty_ = false;
    }
    if (!t || !live || agent->isStopped() || (!agent->hasPath() && !agent->pathPending())) {
        arrived_ = false;
        Halt();
        return;
    }
    const float left = agent->remainingDistance();
    const float stop = agent->stoppingDistance;
    // With a stopping distance of 2 the animal halts at 2 and sets off again only beyond 2.5.
    if (left <= stop || (arrived_ && left <= stop + kResumeMargin)) {
        arrived_ = true;
        Halt();
        return;
    }
    arrived_ = false;
    Vector3 to = agent->steeringTarget() - at;
    // Height is dropped, so slopes do not affect the direction.
    to.y = 0.f;
    // Normalizing a near-zero vector would give an invalid direction.
    if (glm::length(to) < 1e-3f) {
        Halt();
        return;
    }
    animal->Move(glm::normalize(to));
    // An infinite distance does not count as far, so it causes no sprint.
    animal->Shift = runDistance > 0.f && std::isfinite(left) && left > runDistance;
}

}  // namespace engine
