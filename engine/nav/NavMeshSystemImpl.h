#pragma once
// Internal to engine/nav: Detour mesh, query and crowd. Agents keep their crowd slot while
// registered; the list holds only registered agents (they unregister in OnDisable and their
// destructor).
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshObstacle.h"

namespace engine {

struct DtQueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct DtCrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

inline const float* F(const Vector3& v) {
    return &v.x;
}
inline Vector3 V(const float* f) {
    return {f[0], f[1], f[2]};
}

struct NavMeshSystemImpl {
    DtNavMeshPtr mesh;
    NavMeshBuildSettings settings;
    std::unique_ptr<dtNavMeshQuery, DtQueryDeleter> query;
    std::unique_ptr<dtCrowd, DtCrowdDeleter> crowd;
    int capacity = 0;
    std::vector<NavMeshAgent*> agents;
    std::vector<NavMeshObstacle*> obstacles;  // registered (enabled) ones
    std::vector<int> filterMasks;             // crowd filter slot -> area mask
    int detailFrame = -10;                    // frame the detail centre was last set in
    Vector3 detailCentre{0.f};
    float detailRadius = 0.f;
    int tick = 0;                        // crowd steps taken, for the far agents' turns
    std::vector<int> sittingOut;         // crowd slots switched off for this step
    int crowdBuilds = 0;                 // crowds made so far
    int sinceSort = 0;                   // crowd steps since the slots were last sorted
    std::vector<NavMeshAgent*> stepped;  // those in this step (or placed in it), in crowd order

    void SetMesh(DtNavMeshPtr m, const NavMeshBuildSettings& s);
    void Clear();
    void Register(NavMeshAgent& a);
    void Unregister(NavMeshAgent& a);
    void Register(NavMeshObstacle& o);
    void Unregister(NavMeshObstacle& o);
    void Update(float dt);

    dtQueryFilter Filter(int areaMask) const;
    // The nearest mesh point within the box of half extents ext around p.
    bool FindNearest(const Vector3& p, const Vector3& ext, int areaMask, dtPolyRef& ref,
                     Vector3& nearest) const;
    Vector3 PlaceExtents(const NavMeshAgent& a) const;
    Vector3 TargetExtents() const;

    bool Place(NavMeshAgent& a, const Vector3& p, bool keepDestination);
    void RemoveFromCrowd(NavMeshAgent& a);
    bool RequestTarget(NavMeshAgent& a);
    void MoveAlong(NavMeshAgent& a, const Vector3& p);
    float Remaining(const NavMeshAgent& a) const;
    const dtCrowdAgent* Crowd(const NavMeshAgent& a) const;
    // Moves the crowd's agents between the slots they hold, in the order of a curve through the
    // ground (cells of a few metres), so crowd neighbours sit near each other in memory.
    void SortSlots();

private:
    void InitCrowd(int capacity);
    void SyncParams(NavMeshAgent& a, float maxSpeed, int stride, float dt);
    bool FarFromDetail(const dtCrowdAgent& ag, float margin = 0.f) const;
    int Stride(const NavMeshAgent& a, const dtCrowdAgent& ag, float dt) const;
    static void SetStride(NavMeshAgent& a, dtCrowdAgent& ag, int stride);
    // farStep: how far a far agent's step carries it; negative near the detail centre.
    static float QueryRange(const dtCrowdAgent& ag, float radius, float farStep);
    int FilterSlot(int areaMask);
    // After the crowd step: agents slid out of the obstacles, and agents standing exactly on top of
    // each other (which the crowd cannot tell apart) nudged apart.
    void PushOutOfObstacles();
    void SplitStackedAgents();
    void Prefetch(const std::vector<NavMeshAgent*>& list, std::size_t i) const;
    void WriteTransform(NavMeshAgent& a, const dtCrowdAgent& ag, float dt);
};

}  // namespace engine
