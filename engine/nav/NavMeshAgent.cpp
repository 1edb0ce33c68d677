/*
 * The component side of an agent whose movement is simulated in a Detour crowd. Enabling registers
 * it with the navigation system and disabling takes it out; in between, crowdIndex_ links it to
 * its crowd slot and is negative while it has none. Setters write a request or a velocity into the
 * crowd, and getters read the crowd agent's state back, falling back to the Transform, zero or
 * infinity when there is none. Two conversions run through the file: baseOffset between mesh and
 * Transform heights, and stride_ between real and stored velocities.
 */
#include "engine/nav/NavMeshAgent.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavMeshSystemImpl.h"

namespace engine {

namespace {
// Returns null instead of creating anything, so getters, OnDisable and the destructor also work
// when the engine or the navigation system does not exist.
NavMeshSystemImpl* SystemOrNull() {
    Engine* e = Engine::CurrentOrNull();
    NavMeshSystem* s = e ? e->FindSubsystem<NavMeshSystem>() : nullptr;
    return s ? &s->impl() : nullptr;
}
constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

// Only the settings are copied. Crowd slot, registration, destination and step counters keep their
// defaults, so a copy does not share the original's slot and has to register through its own
// OnEnable.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& o)
    : Behaviour(o),
      speed(o.speed),
      angularSpeed(o.angularSpeed),
      acceleration(o.acceleration),
      stoppingDistance(o.stoppingDistance),
      autoBraking(o.autoBraking),
      radius(o.radius),
      height(o.height),
      baseOffset(o.baseOffset),
      areaMask(o.areaMask),
      obstacleAvoidanceType(o.obstacleAvoidanceType),
      updatePosition(o.updatePosition),
      updateRotation(o.updateRotation) {}

// Covers an agent destroyed while still registered, which would otherwise leave the system holding
// a dangling reference.
NavMeshAgent::~NavMeshAgent() {
    if (registered_)
        if (NavMeshSystemImpl* s = SystemOrNull()) s->Unregister(*this);
}

void NavMeshAgent::OnEnable() {
    Engine::Current().GetSubsystem<NavMeshSystem>().impl().Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (NavMeshSystemImpl* s = SystemOrNull()) s->Unregister(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavMeshSystemImpl* s = SystemOrNull();
    if (!s || crowdIndex_ < 0) {
        if (!warned_) {
            warned_ = true;
            Debug::LogWarning("NavMeshAgent on " + gameObject()->name +
                              ": SetDestination needs an active agent placed on a navigation mesh");
        }
        return false;
    }
    const dtCrowdAgent* ag = s->Crowd(*this);
    // Asked again for the same point (a chase standing still): keep the path there is.
    if (hasDestination_ && target == destination_ && ag->targetState != DT_CROWDAGENT_TARGET_FAILED &&
        ag->targetState != DT_CROWDAGENT_TARGET_NONE)
        return true;
    // RequestTarget receives only the agent, so the new target must be stored before the call. The
    // old values are put back when it fails, so a refused target does not disturb the destination
    // the agent already had.
    Vector3 old = destination_;
    bool had = hasDestination_;
    destination_ = target;
    hasDestination_ = true;
    if (s->RequestTarget(*this)) return true;
    destination_ = old;
    hasDestination_ = had;
    return false;
}

void NavMeshAgent::ResetPath() {
    hasDestination_ = false;
    if (NavMeshSystemImpl* s = SystemOrNull(); s && crowdIndex_ >= 0) s->crowd->resetMoveTarget(crowdIndex_);
}

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_) return 0.f;
    NavMeshSystemImpl* s = SystemOrNull();
    const dtCrowdAgent* ag = s ? s->Crowd(*this) : nullptr;
    if (!ag) return kInf;
    // While the path is being searched there is nothing to measure along, so the straight distance
    // stands in. A target state of none or failed gives infinity, so a check such as "remaining
    // distance below 1" does not mistake a failed path for arrival.
    switch (ag->targetState) {
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
            return Vec3::Distance(V(ag->npos), destination_);
        case DT_CROWDAGENT_TARGET_VALID:
            return s->Remaining(*this);
        default:
            return kInf;
    }
}

bool NavMeshAgent::hasPath() const {
    NavMeshSystemImpl* s = SystemOrNull();
    const dtCrowdAgent* ag = s ? s->Crowd(*this) : nullptr;
    return hasDestination_ && ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::pathPending() const {
    NavMeshSystemImpl* s = SystemOrNull();
    const dtCrowdAgent* ag = s ? s->Crowd(*this) : nullptr;
    if (!hasDestination_ || !ag) return false;
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
    NavMeshSystemImpl* s = SystemOrNull();
    const dtCrowdAgent* ag = s ? s->Crowd(*this) : nullptr;
    if (!hasDestination_ || !ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID)
        return NavMeshPathStatus::PathInvalid;
    return ag->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

NavMeshPath NavMeshAgent::path() const {
    NavMeshPath p;
    NavMeshSystemImpl* s = SystemOrNull();
    const dtCrowdAgent* ag = s ? s->Crowd(*this) : nullptr;
    if (!hasDestination_ || !ag || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return p;
    p.status = ag->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    // The list starts at the agent's own position, followed by the corners the crowd currently
    // looks ahead to, so it may end before the destination.
    p.corners.push_back(V(ag->npos));
    for (int i = 0; i < ag->ncorners; ++i) p.corners.push_back(V(&ag->cornerVerts[i * 3]));
    return p;
}

Vector3 NavMeshAgent::steeringTarget() const {
    NavMeshSystemImpl* s = SystemOrNull();
    const dtCrowdAgent* ag = s ? s->Crowd(*this) : nullptr;
    // Without corners, as while a path is pending, the destination itself is the best direction
    // known; without a destination the agent's own position means "no direction".
    if (!ag || ag->ncorners == 0) return hasDestination_ ? destination_ : nextPosition();
    return V(ag->cornerVerts);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavMeshSystemImpl* s = SystemOrNull();
    // Cleared before the checks, so the destination is dropped even when the warp fails.
    hasDestination_ = false;
    if (!s || !registered_) {
        transform()->SetPosition(position);
        return false;
    }
    bool ok = s->Place(*this, position, false);
    Vector3 at = ok ? V(s->Crowd(*this)->npos) : position;
    // On the mesh the Transform sits baseOffset above the mesh point; off the mesh it goes to the
    // given position unchanged. With updatePosition off, a successful warp leaves the Transform to
    // whoever moves it.
    if (updatePosition || !ok) transform()->SetPosition(at + Vector3(0.f, ok ? baseOffset : 0.f, 0.f));
    // Stored without baseOffset, as an agent position: a Transform at y 2.5 with an offset of 0.5
    // is kept as 2. Recording it here keeps the warp from looking like a later move of the
    // Transform by other code.
    lastWritten_ = transform()->position() - Vector3(0.f, baseOffset, 0.f);
    lastTry_ = lastWritten_;
    return ok;
}

bool NavMeshAgent::isOnNavMesh() const {
    NavMeshSystemImpl* s = SystemOrNull();
    return s && s->Crowd(*this) != nullptr;
}

Vector3 NavMeshAgent::velocity() const {
    NavMeshSystemImpl* s = SystemOrNull();
    const dtCrowdAgent* ag = s ? s->Crowd(*this) : nullptr;
    // The crowd holds the velocity stride_ times over: at stride 3, an agent moving 2 m/s is
    // stored as 6 and read back as 2.
    return ag ? V(ag->vel) / static_cast<float>(stride_) : Vector3(0.f);
}

void NavMeshAgent::SetVelocity(const Vector3& v) {
    NavMeshSystemImpl* s = SystemOrNull();
    if (!s || crowdIndex_ < 0) return;
    dtCrowdAgent* ag = s->crowd->getEditableAgent(crowdIndex_);
    // Scaled up to match what velocity() divides by. Both the actual and the desired velocity are
    // set, so desiredVelocity() agrees at once.
    const Vector3 stored = v * static_cast<float>(stride_);
    dtVcopy(ag->vel, F(stored));
    dtVcopy(ag->nvel, F(stored));
}

Vector3 NavMeshAgent::desiredVelocity() const {
    NavMeshSystemImpl* s = SystemOrNull();
    const dtCrowdAgent* ag = s ? s->Crowd(*this) : nullptr;
    return ag ? V(ag->nvel) / static_cast<float>(stride_) : Vector3(0.f);
}

Vector3 NavMeshAgent::nextPosition() const {
    NavMeshSystemImpl* s = SystemOrNull();
    const dtCrowdAgent* ag = s ? s->Crowd(*this) : nullptr;
    return ag ? V(ag->npos) + Vector3(0.f, baseOffset, 0.f) : transform()->position();
}

void NavMeshAgent::SetNextPosition(const Vector3& p) {
    NavMeshSystemImpl* s = SystemOrNull();
    if (!s || crowdIndex_ < 0) return;
    // The crowd works at mesh height, so the offset that nextPosition() adds is taken off again.
    s->MoveAlong(*this, p - Vector3(0.f, baseOffset, 0.f));
}

}  // namespace engine
