#pragma once
#include <vector>

#include "engine/nav/NavMeshTypes.h"

namespace engine {

// The navigation mesh of the current engine (one per engine; building again replaces it).
// Areas: 0 "Walkable", 1 "Not Walkable", 2 "Jump", 3..15 free; an area mask has bit n for area n.
class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int kAreaCount = 16;

    // Builds with Recast, tile by tile. Bad settings or sources give a report with ok false and
    // the reason (also logged); the old mesh is then kept. Agents are placed on the new mesh.
    static NavMeshBuildReport Build(const NavMeshBuildSettings& settings,
                                    const std::vector<NavMeshBuildSource>& sources);
    // Static geometry of the open scenes: enabled, solid colliders on layers in layerMask that
    // do not move with a Rigidbody and are not on an object with a NavMeshAgent. Terrain and
    // mesh colliders give their triangles; boxes, spheres and capsules their boxes.
    static std::vector<NavMeshBuildSource> CollectSources(int layerMask = -1, int area = 0);
    static void RemoveAllNavMeshData();
    static bool hasData();

    // The nearest mesh point within maxDistance metres of point on an area in areaMask.
    static bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance,
                               int areaMask = AllAreas);
    // A path between the mesh points nearest to source and target. A target that cannot be
    // reached gives a partial path to the nearest reachable point (still true).
    static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);

    static int GetAreaFromName(const std::string& name);  // -1 when unknown

    // Agents farther than radius metres (along the ground) from the detail centre, usually where the
    // player is, keep apart by separation and collisions alone instead of sampling velocities round
    // their neighbours: the sampling is the crowd's dearest part and nobody looks at them closely.
    // While frames are short they also step in turns, one crowd step every few frames covering all
    // of them (NavMeshAgent::steppedLastFrame tells whether the last one included an agent).
    // A centre holds for the frame it is set in and the next, so whoever keeps it sets it every
    // frame, and one that is gone (its scene closed) leaves every agent steering with full care.
    static constexpr float kDetailRadius = 30.f;
    static void SetDetailCentre(const Vector3& centre, float radius = kDetailRadius);
};

}  // namespace engine
