#include "engine/nav/NavMeshSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshSystemImpl.h"

namespace engine {

NavMeshSystem::NavMeshSystem() : impl_(std::make_unique<NavMeshSystemImpl>()) {}
NavMeshSystem::~NavMeshSystem() {
    impl_->Clear();
}

void NavMeshSystem::OnAfterUpdate(float dt, float) {
    impl_->Update(dt);
}
int NavMeshSystem::agentCount() const {
    return static_cast<int>(impl_->agents.size());
}
int NavMeshSystem::agentsOnMesh() const {
    int n = 0;
    for (NavMeshAgent* a : impl_->agents) n += impl_->Crowd(*a) != nullptr;
    return n;
}

// ---------------------------------------------------------------------------------------------

namespace {
constexpr int kFirstCapacity = 64;
constexpr int kQueryNodes = 8192;
// Neighbours and walls are looked for this many radii around an agent: enough to steer round the
// next few bodies at a run.
constexpr float kQueryRadii = 12.f;
constexpr float kMinQueryRadii = 3.f;
constexpr float kPathOptimizationRadii = 30.f;
// Far agents look this many radii around them, plus the ground two agents cover in a step:
// touching is two radii, the rest for a neighbour of a bigger kind.
constexpr float kFarTouchRadii = 2.5f;
// Crowd steps between two sorts of the crowd's slots by place.
constexpr int kSortSteps = 40;
// Far agents step in turns: one in up to this many frames, each step that many frames long, as
// long as a step stays within kFarStepSeconds (slow frames leave them stepping every frame).
constexpr int kFarSlices = 4;
constexpr float kFarStepSeconds = 0.08f;
// In the outer half of the detail disc agents step every other frame (steps of up to 40 ms); only
// the inner half, round the player, steps every frame.
constexpr float kOuterStepSeconds = 0.04f;
constexpr float kStrideHysteresis = 1.f;  // m
constexpr float kAvoidanceShare = 0.5f;   // of the detail radius, round its centre
constexpr unsigned char kMoveFlags =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
}  // namespace

void NavMeshSystemImpl::Clear() {
    for (NavMeshAgent* a : agents) a->crowdIndex_ = -1;
    crowd.reset();
    query.reset();
    mesh.reset();
    capacity = 0;
    filterMasks.clear();
}

void NavMeshSystemImpl::SetMesh(DtNavMeshPtr m, const NavMeshBuildSettings& s) {
    for (NavMeshAgent* a : agents) a->crowdIndex_ = -1;
    crowd.reset();
    query.reset();
    mesh = std::move(m);
    settings = s;
    query.reset(dtAllocNavMeshQuery());
    query->init(mesh.get(), kQueryNodes);
    InitCrowd(std::max(kFirstCapacity, static_cast<int>(agents.size()) * 2));
}

void NavMeshSystemImpl::InitCrowd(int cap) {
    for (NavMeshAgent* a : agents) a->crowdIndex_ = -1;
    sittingOut.clear();  // slots of the crowd that is going
    crowd.reset(dtAllocCrowd());
    ++crowdBuilds;
    capacity = cap;
    crowd->init(capacity, std::max(settings.agentRadius, 1.f) * 2.f, mesh.get());
    // Avoidance presets from cheap to careful (sampling divisions, rings, depth).
    const unsigned char presets[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
    for (int i = 0; i < 4; ++i) {
        dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
        p.velBias = 0.5f;
        p.adaptiveDivs = presets[i][0];
        p.adaptiveRings = presets[i][1];
        p.adaptiveDepth = presets[i][2];
        crowd->setObstacleAvoidanceParams(i, &p);
    }
    filterMasks.assign(1, -1);
    *crowd->getEditableFilter(0) = Filter(-1);
    for (NavMeshAgent* a : agents) {
        a->applied_ = {};
        Place(*a, a->transform()->position() - Vector3(0.f, a->baseOffset, 0.f), true);
    }
}

dtQueryFilter NavMeshSystemImpl::Filter(int areaMask) const {
    dtQueryFilter f;
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    f.setExcludeFlags(0);
    return f;
}

int NavMeshSystemImpl::FilterSlot(int areaMask) {
    for (std::size_t i = 0; i < filterMasks.size(); ++i)
        if (filterMasks[i] == areaMask) return static_cast<int>(i);
    if (filterMasks.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        Debug::LogWarning("NavMeshAgent: more than 16 different area masks; using all areas");
        return 0;
    }
    filterMasks.push_back(areaMask);
    *crowd->getEditableFilter(static_cast<int>(filterMasks.size() - 1)) = Filter(areaMask);
    return static_cast<int>(filterMasks.size() - 1);
}

bool NavMeshSystemImpl::FindNearest(const Vector3& p, const Vector3& ext, int areaMask, dtPolyRef& ref,
                                    Vector3& nearest) const {
    ref = 0;
    if (!query) return false;
    dtQueryFilter f = Filter(areaMask);
    float out[3];
    if (dtStatusFailed(query->findNearestPoly(F(p), F(ext), &f, &ref, out)) || !ref) return false;
    nearest = V(out);
    return true;
}

Vector3 NavMeshSystemImpl::PlaceExtents(const NavMeshAgent& a) const {
    float h = std::max(1.f, 2.f * a.radius);
    return {h, std::max(4.f, 2.f * a.height), h};
}

Vector3 NavMeshSystemImpl::TargetExtents() const {
    return {8.f, 16.f, 8.f};
}

const dtCrowdAgent* NavMeshSystemImpl::Crowd(const NavMeshAgent& a) const {
    if (!crowd || a.crowdIndex_ < 0) return nullptr;
    return crowd->getAgent(a.crowdIndex_);
}

void NavMeshSystemImpl::Register(NavMeshAgent& a) {
    if (a.registered_) return;
    a.registered_ = true;
    agents.push_back(&a);
    a.applied_ = {};
    a.lastTry_ = Vector3(1e30f);
    Place(a, a.transform()->position() - Vector3(0.f, a.baseOffset, 0.f), false);
}

void NavMeshSystemImpl::Unregister(NavMeshAgent& a) {
    if (!a.registered_) return;
    RemoveFromCrowd(a);
    std::erase(agents, &a);
    a.registered_ = false;
}

void NavMeshSystemImpl::Register(NavMeshObstacle& o) {
    if (o.registered_) return;
    o.registered_ = true;
    obstacles.push_back(&o);
}

void NavMeshSystemImpl::Unregister(NavMeshObstacle& o) {
    if (!o.registered_) return;
    std::erase(obstacles, &o);
    o.registered_ = false;
}

void NavMeshSystemImpl::RemoveFromCrowd(NavMeshAgent& a) {
    if (crowd && a.crowdIndex_ >= 0) crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    a.stride_ = 1;
    a.steppedNow_ = true;
}

bool NavMeshSystemImpl::Place(NavMeshAgent& a, const Vector3& p, bool keepDestination) {
    RemoveFromCrowd(a);
    a.lastTry_ = p;
    a.lastWritten_ = p;
    if (!keepDestination) a.hasDestination_ = false;
    dtPolyRef ref;
    Vector3 nearest;
    if (!crowd || !FindNearest(p, PlaceExtents(a), a.areaMask, ref, nearest)) return false;
    dtCrowdAgentParams params{};
    params.radius = std::max(0.01f, a.radius);
    params.height = std::max(0.01f, a.height);
    params.maxAcceleration = std::max(0.f, a.acceleration);
    params.maxSpeed = std::max(0.f, a.speed);
    params.collisionQueryRange = params.radius * kQueryRadii;
    params.pathOptimizationRange = params.radius * kPathOptimizationRadii;
    params.separationWeight = 2.f;
    params.updateFlags = kMoveFlags;
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = static_cast<unsigned char>(FilterSlot(a.areaMask));
    int idx = crowd->addAgent(F(nearest), &params);
    if (idx < 0) {
        // Full: a crowd twice the size, everyone placed again (this agent included).
        InitCrowd(capacity * 2);
        return a.crowdIndex_ >= 0;
    }
    a.crowdIndex_ = idx;
    a.turn_ = idx;
    a.applied_ = {};
    // A new slot starts still and steps with everyone until the next step sorts it in.
    a.stride_ = 1;
    a.steppedNow_ = true;
    a.lastWritten_ = nearest;
    a.warned_ = false;
    if (a.hasDestination_) RequestTarget(a);
    return true;
}

bool NavMeshSystemImpl::RequestTarget(NavMeshAgent& a) {
    dtPolyRef ref;
    Vector3 nearest;
    if (!FindNearest(a.destination_, TargetExtents(), a.areaMask, ref, nearest)) return false;
    return crowd->requestMoveTarget(a.crowdIndex_, ref, F(nearest));
}

void NavMeshSystemImpl::MoveAlong(NavMeshAgent& a, const Vector3& p) {
    dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex_);
    if (Vec3::Distance(V(ag->npos), p) > 5.f) {
        // Too far to slide there: placed anew, keeping its destination.
        Place(a, p, true);
        return;
    }
    dtQueryFilter f = Filter(a.areaMask);
    if (ag->corridor.movePosition(F(p), query.get(), &f)) dtVcopy(ag->npos, ag->corridor.getPos());
    a.lastWritten_ = V(ag->npos);
}

float NavMeshSystemImpl::Remaining(const NavMeshAgent& a) const {
    const dtCrowdAgent* ag = Crowd(a);
    if (!ag) return std::numeric_limits<float>::infinity();
    Vector3 at = V(ag->npos);
    if (ag->ncorners == 0) return Vec3::Distance(at, V(ag->corridor.getTarget()));
    float d = 0.f;
    for (int i = 0; i < ag->ncorners; ++i) {
        Vector3 c = V(&ag->cornerVerts[i * 3]);
        d += Vec3::Distance(at, c);
        at = c;
    }
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
        d += Vec3::Distance(at, V(ag->corridor.getTarget()));
    return d;
}

float NavMeshSystemImpl::QueryRange(const dtCrowdAgent& ag, float radius, float farStep) {
    const float full = radius * kQueryRadii;
    // A far agent does not steer round anyone, it is only kept apart from those it could touch
    // in this step: a range just past touching, with both of them walking a whole step closer.
    if (farStep >= 0.f) return std::min(full, radius * kFarTouchRadii + 2.f * farStep);
    // Only the nearest few neighbours steer an agent. Where last frame already found as many as
    // it keeps, a range just past the farthest of them finds the same ones without walking the
    // rest of a packed herd, so an agent's work stays the same however dense the crowd grows.
    if (ag.nneis < DT_CROWDAGENT_MAX_NEIGHBOURS) return full;
    const float farthest = std::sqrt(ag.neis[ag.nneis - 1].dist);
    const float step = radius * 0.5f;  // coarse, so the range does not change every frame
    const float wanted = std::ceil((farthest + 2.f * radius) / step) * step;
    return std::clamp(wanted, radius * kMinQueryRadii, full);
}

bool NavMeshSystemImpl::FarFromDetail(const dtCrowdAgent& ag, float margin) const {
    if (Time::frameCount - detailFrame > 1) return false;
    const float dx = ag.npos[0] - detailCentre.x, dz = ag.npos[2] - detailCentre.z;
    const float r = std::max(0.f, detailRadius + margin);
    return dx * dx + dz * dz > r * r;
}

int NavMeshSystemImpl::Stride(const NavMeshAgent& a, const dtCrowdAgent& ag, float dt) const {
    const int far = std::clamp(static_cast<int>(kFarStepSeconds / dt + 0.5f), 1, kFarSlices);
    const int outer = std::clamp(static_cast<int>(kOuterStepSeconds / dt + 0.5f), 1, far);
    // A metre either side of each edge, so an agent walking along it does not switch every frame.
    const bool wasFar = a.stride_ > outer, wasOuter = a.stride_ > 1;
    if (FarFromDetail(ag, wasFar ? -kStrideHysteresis : kStrideHysteresis)) return far;
    const float inner = -kAvoidanceShare * detailRadius;
    return FarFromDetail(ag, inner + (wasOuter ? -kStrideHysteresis : kStrideHysteresis)) ? outer : 1;
}

void NavMeshSystemImpl::SetStride(NavMeshAgent& a, dtCrowdAgent& ag, int stride) {
    if (stride == a.stride_) return;
    const float k = static_cast<float>(stride) / static_cast<float>(a.stride_);
    dtVscale(ag.vel, ag.vel, k);
    dtVscale(ag.nvel, ag.nvel, k);
    dtVscale(ag.dvel, ag.dvel, k);
    ag.desiredSpeed *= k;
    a.stride_ = stride;
}

void NavMeshSystemImpl::SyncParams(NavMeshAgent& a, float maxSpeed, int stride, float dt) {
    const dtCrowdAgent* ag = crowd->getAgent(a.crowdIndex_);
    // A step of `stride` frames: the crowd sees speeds that many times over and accelerations
    // that many squared, so one step covers the ground and the speed-up of all of them.
    const float accel = a.acceleration * static_cast<float>(stride * stride);
    maxSpeed *= static_cast<float>(stride);
    // An agent that is held still or has nowhere to go wants no velocity, so sampling velocities
    // round its neighbours would only confirm zero; bodies walking into it are still pushed apart.
    const bool idle = maxSpeed <= 0.f || !a.hasDestination_;
    const bool far = FarFromDetail(*ag);
    // Velocity sampling round the neighbours only in the inner half of the detail disc, where the
    // player looks closely; beyond it the crowd's separation and collisions keep bodies apart.
    const bool outer = FarFromDetail(*ag, -kAvoidanceShare * detailRadius);
    const int avoidance = idle || far || outer ? -1 : static_cast<int>(a.obstacleAvoidanceType) - 1;
    const int filter = FilterSlot(a.areaMask);
    // Its full speed (not a braked one), so the range stays put while it slows down.
    const float farStep = far ? std::max(0.f, a.speed) * static_cast<float>(stride) * dt : -1.f;
    const float range = QueryRange(*ag, std::max(0.01f, a.radius), farStep);
    auto& ap = a.applied_;
    if (ap.radius == a.radius && ap.height == a.height && ap.accel == accel && ap.maxSpeed == maxSpeed &&
        ap.avoidance == avoidance && ap.filter == filter && ap.range == range)
        return;
    ap = {a.radius, a.height, accel, maxSpeed, range, avoidance, filter};
    dtCrowdAgentParams p = ag->params;
    p.radius = std::max(0.01f, a.radius);
    p.height = std::max(0.01f, a.height);
    p.maxAcceleration = std::max(0.f, accel);
    p.maxSpeed = std::max(0.f, maxSpeed);
    p.collisionQueryRange = range;
    p.pathOptimizationRange = p.radius * kPathOptimizationRadii;
    p.updateFlags = kMoveFlags;
    if (avoidance >= 0) {
        p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        p.obstacleAvoidanceType = static_cast<unsigned char>(std::min(avoidance, 3));
    }
    p.queryFilterType = static_cast<unsigned char>(filter);
    crowd->updateAgentParameters(a.crowdIndex_, &p);
}

void NavMeshSystemImpl::Update(float dt) {
    if (!crowd || dt <= 0.f) return;
    // Crowd slots in the order of where their agents stand, so agents near each other are near in
    // memory too and the crowd's neighbour reads mostly hit the cache.
    if (++sinceSort >= kSortSteps) SortSlots();
    // Snapshot: placing an agent may rebuild the crowd, which walks the list itself.
    std::vector<NavMeshAgent*> list = agents;
    const int builds = crowdBuilds;
    stepped.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Prefetch(list, i);
        NavMeshAgent* a = list[i];
        Vector3 at = a->transform()->position() - Vector3(0.f, a->baseOffset, 0.f);
        if (a->crowdIndex_ < 0) {
            if (Vec3::Distance(at, a->lastTry_) > 0.05f && Place(*a, at, true)) stepped.push_back(a);
            continue;
        }
        // Moved from code: a teleport (walls do not stop it), the destination kept.
        if (a->updatePosition && Vec3::Distance(at, a->lastWritten_) > 1e-3f) Place(*a, at, true);
        if (a->crowdIndex_ < 0) continue;
        stepped.push_back(a);
        dtCrowdAgent* ag = crowd->getEditableAgent(a->crowdIndex_);
        const int stride = Stride(*a, *ag, dt);
        SetStride(*a, *ag, stride);
        // Not its turn: out of this step, its settings brought up to date when it next steps. An
        // agent with a path on order always steps, so the path's answer is picked up before the
        // crowd's queue lets it go.
        const bool waiting = ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                             ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                             ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
        a->steppedNow_ = stride == 1 || waiting || (a->turn_ + tick) % stride == 0;
        a->stepCount_ += a->steppedNow_;
        if (!a->steppedNow_) {
            stepped.pop_back();
            ag->active = false;
            sittingOut.push_back(a->crowdIndex_);
            continue;
        }
        float maxSpeed = a->speed;
        if (a->isStopped_) {
            maxSpeed = 0.f;
        } else if (a->hasDestination_ && a->stoppingDistance > 0.f) {
            bool nearEnd = ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END);
            if (nearEnd && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
                float left = Remaining(*a) - a->stoppingDistance;
                if (left <= 0.f)
                    maxSpeed = 0.f;
                else if (a->autoBraking)
                    maxSpeed = std::min(maxSpeed, std::sqrt(2.f * a->acceleration * left));
            }
        }
        SyncParams(*a, maxSpeed, stride, dt);
    }
    ++tick;
    crowd->update(dt, nullptr);
    // Placing an agent can rebuild the crowd, which places everyone again: then the list of those
    // that stepped is read off the agents.
    if (crowdBuilds != builds) {
        stepped.clear();
        for (NavMeshAgent* a : agents)
            if (Crowd(*a) && a->steppedNow_) stepped.push_back(a);
    }
    SplitStackedAgents();  // among those that stepped
    // Back before anyone can add an agent: the crowd hands out switched-off slots to new ones.
    for (int idx : sittingOut) crowd->getEditableAgent(idx)->active = true;
    sittingOut.clear();
    PushOutOfObstacles();
    for (std::size_t i = 0; i < stepped.size(); ++i) {
        Prefetch(stepped, i);
        NavMeshAgent* a = stepped[i];
        if (const dtCrowdAgent* ag = Crowd(*a)) WriteTransform(*a, *ag, dt * static_cast<float>(a->stride_));
    }
}

void NavMeshSystemImpl::Prefetch(const std::vector<NavMeshAgent*>& list, std::size_t i) const {
    // Agents, their transforms and crowd slots lie all over memory: each is asked for a few
    // agents before it is needed, the agent itself (to find the other two) further ahead still.
    constexpr std::size_t kAhead = 8;
    if (i + 2 * kAhead < list.size()) {
        const char* far = reinterpret_cast<const char*>(list[i + 2 * kAhead]);
        for (int line = 0; line < 4; ++line) __builtin_prefetch(far + line * 64);
    }
    if (i + kAhead >= list.size()) return;
    const NavMeshAgent* next = list[i + kAhead];
    __builtin_prefetch(next->transform());
    if (next->crowdIndex_ < 0) return;
    const dtCrowdAgent* ag = crowd->getAgent(next->crowdIndex_);
    __builtin_prefetch(ag);
    __builtin_prefetch(ag->neis);
    __builtin_prefetch(ag->npos);
    __builtin_prefetch(&ag->params);
    __builtin_prefetch(&ag->ncorners);
}

void NavMeshSystemImpl::SplitStackedAgents() {
    constexpr float kStacked = 1e-3f;  // m: closer than this the crowd finds no direction apart
    for (const NavMeshAgent* a : stepped) {
        const int i = a->crowdIndex_;
        if (i < 0) continue;
        const dtCrowdAgent* ag = crowd->getAgent(i);
        if (!ag->active) continue;
        for (int j = 0; j < ag->nneis; ++j) {
            const int k = ag->neis[j].idx;
            // dist is squared; each pair is handled once, from its lower index.
            if (k <= i || ag->neis[j].dist > kStacked * kStacked) continue;
            dtCrowdAgent* other = crowd->getEditableAgent(k);
            const float apart = ag->params.radius + other->params.radius;
            // A direction of its own for every pair, so three stacked agents spread out too.
            const float angle = static_cast<float>(i * 7 + k * 13) * 0.7f;
            const Vector3 to = V(other->npos) + Vector3(std::cos(angle), 0.f, std::sin(angle)) * apart * 0.5f;
            dtQueryFilter f = Filter(filterMasks[other->params.queryFilterType]);
            if (other->corridor.movePosition(F(to), query.get(), &f))
                dtVcopy(other->npos, other->corridor.getPos());
        }
    }
}

void NavMeshSystemImpl::PushOutOfObstacles() {
    for (NavMeshObstacle* o : obstacles) {
        if (!o->pushAgents) continue;
        const Vector3 bottom = o->WorldBottom();
        const float top = bottom.y + o->WorldHeight();
        const float radius = o->WorldRadius();
        for (NavMeshAgent* a : agents) {
            if (a->crowdIndex_ < 0 || a->gameObject() == o->gameObject()) continue;
            dtCrowdAgent* ag = crowd->getEditableAgent(a->crowdIndex_);
            const Vector3 at = V(ag->npos);
            if (at.y > top || at.y + ag->params.height < bottom.y) continue;
            Vector3 away(at.x - bottom.x, 0.f, at.z - bottom.z);
            const float apart = radius + ag->params.radius;
            const float d = glm::length(away);
            if (d >= apart) continue;
            // Dead centre: out in front of the obstacle.
            Vector3 n = d > 1e-4f ? away / d
                                  : Vec3::Normalized(Vector3(o->transform()->forward().x, 0.f,
                                                             o->transform()->forward().z));
            if (n == Vector3(0.f)) n = Vec3::forward;
            const Vector3 to = at + n * (apart - d + 1e-3f);
            dtQueryFilter f = Filter(a->areaMask);
            if (ag->corridor.movePosition(F(to), query.get(), &f)) dtVcopy(ag->npos, ag->corridor.getPos());
            // Walking on inwards would only be pushed back next frame.
            const float in = ag->vel[0] * n.x + ag->vel[2] * n.z;
            if (in < 0.f) {
                ag->vel[0] -= in * n.x;
                ag->vel[2] -= in * n.z;
            }
        }
    }
}

void NavMeshSystemImpl::WriteTransform(NavMeshAgent& a, const dtCrowdAgent& ag, float dt) {
    Vector3 pos = V(ag.npos);
    a.lastWritten_ = pos;
    if (!a.updatePosition) return;
    Transform* t = a.transform();
    t->SetPosition(pos + Vector3(0.f, a.baseOffset, 0.f));
    a.lastWritten_ = t->position() - Vector3(0.f, a.baseOffset, 0.f);
    if (!a.updateRotation) return;
    Vector3 v = Vector3(ag.vel[0], 0.f, ag.vel[2]) / static_cast<float>(a.stride_);
    if (glm::length(v) < 0.05f) return;
    Quaternion want = Quat::LookRotation(Vec3::Normalized(v));
    t->SetRotation(Quat::RotateTowards(t->rotation(), want, a.angularSpeed * dt));
}

namespace {
// Interleaves the bits of x and z, so keys near each other are cells near each other.
std::uint32_t Morton(std::uint32_t x, std::uint32_t z) {
    auto spread = [](std::uint32_t v) {
        v &= 0xffff;
        v = (v | (v << 8)) & 0x00ff00ff;
        v = (v | (v << 4)) & 0x0f0f0f0f;
        v = (v | (v << 2)) & 0x33333333;
        v = (v | (v << 1)) & 0x55555555;
        return v;
    };
    return spread(x) | (spread(z) << 1);
}
}  // namespace

void NavMeshSystemImpl::SortSlots() {
    sinceSort = 0;
    if (!crowd) return;
    constexpr float kCell = 2.f;  // m
    // Longer paths than this are left where they are (the corridor takes one poly less than the
    // crowd's longest path).
    constexpr int kMaxMovedPath = 255;
    struct Entry {
        std::uint32_t key;
        int slot;
        NavMeshAgent* agent;
    };
    std::vector<Entry> order;
    order.reserve(agents.size());
    std::vector<int> slots, stayed;
    slots.reserve(agents.size());
    for (NavMeshAgent* a : agents) {
        if (a->crowdIndex_ < 0) continue;
        const dtCrowdAgent* ag = crowd->getAgent(a->crowdIndex_);
        // One on an off-mesh link keeps its slot, its animation is kept by slot; and so does one
        // with a corridor too long to copy.
        const int n = ag->corridor.getPathCount();
        if (ag->state == DT_CROWDAGENT_STATE_OFFMESH || n < 1 || n > kMaxMovedPath) {
            stayed.push_back(a->crowdIndex_);
            continue;
        }
        const auto cell = [](float v) {
            return static_cast<std::uint32_t>(std::clamp(v / kCell + 32768.f, 0.f, 65535.f));
        };
        order.push_back({Morton(cell(ag->npos[0]), cell(ag->npos[2])), a->crowdIndex_, a});
        slots.push_back(a->crowdIndex_);
    }
    std::sort(slots.begin(), slots.end());
    std::stable_sort(order.begin(), order.end(),
                     [](const Entry& x, const Entry& y) { return x.key < y.key; });
    std::vector<int> newOf(static_cast<std::size_t>(capacity), -1);
    for (int slot : stayed) newOf[static_cast<std::size_t>(slot)] = slot;
    for (std::size_t k = 0; k < order.size(); ++k) newOf[static_cast<std::size_t>(order[k].slot)] = slots[k];
    // A neighbour's new slot; one in a slot nobody holds any more is dropped.
    auto remapNeighbours = [&newOf](dtCrowdAgent& ag) {
        int kept = 0;
        for (int j = 0; j < ag.nneis; ++j) {
            const int n = newOf[static_cast<std::size_t>(ag.neis[j].idx)];
            if (n < 0) continue;
            ag.neis[kept].idx = n;
            ag.neis[kept].dist = ag.neis[j].dist;
            ++kept;
        }
        ag.nneis = kept;
    };
    // Everything of an agent moves with it but its corridor's path buffer: each slot keeps its own,
    // so the crowd, going through its slots in order, still reads the buffers in the order they
    // were made; the path is copied into it.
    struct Path {
        std::size_t first;
        int count;
        Vector3 pos, target;
    };
    std::vector<unsigned char> bytes(order.size() * sizeof(dtCrowdAgent));
    std::vector<Path> paths(order.size());
    std::vector<dtPolyRef> polys;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const dtCrowdAgent* from = crowd->getAgent(order[k].slot);
        std::memcpy(&bytes[k * sizeof(dtCrowdAgent)], static_cast<const void*>(from), sizeof(dtCrowdAgent));
        const dtPathCorridor& c = from->corridor;
        paths[k] = {polys.size(), c.getPathCount(), V(c.getPos()), V(c.getTarget())};
        polys.insert(polys.end(), c.getPath(), c.getPath() + c.getPathCount());
    }
    alignas(dtPathCorridor) unsigned char own[sizeof(dtPathCorridor)];
    for (std::size_t k = 0; k < order.size(); ++k) {
        dtCrowdAgent* to = crowd->getEditableAgent(slots[k]);
        std::memcpy(own, static_cast<const void*>(&to->corridor), sizeof own);
        std::memcpy(static_cast<void*>(to), &bytes[k * sizeof(dtCrowdAgent)], sizeof(dtCrowdAgent));
        std::memcpy(static_cast<void*>(&to->corridor), own, sizeof own);
        const Path& p = paths[k];
        to->corridor.reset(polys[p.first], F(p.pos));
        to->corridor.setCorridor(F(p.target), &polys[p.first], p.count);
        remapNeighbours(*to);
        order[k].agent->crowdIndex_ = slots[k];
    }
    // Neighbours of those that kept their slots moved all the same.
    for (int slot : stayed) remapNeighbours(*crowd->getEditableAgent(slot));
    // Our own walks go through the crowd in its order too.
    std::stable_sort(agents.begin(), agents.end(), [](const NavMeshAgent* x, const NavMeshAgent* y) {
        return x->crowdIndex_ < y->crowdIndex_;
    });
}

}  // namespace engine
