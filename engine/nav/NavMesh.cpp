/*
 * Static entry points to the current engine's navigation mesh: building it, finding points on it
 * and finding paths across it. The mesh, its query object and the detail centre live in the
 * system's implementation, which these methods fetch on each call. Queries first snap a world
 * point to a polygon and return false when there is no mesh or no polygon near enough.
 */
#include "engine/nav/NavMesh.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/NavMeshSystemImpl.h"

namespace engine {

namespace {
NavMeshSystemImpl& System() {
    return Engine::Current().GetSubsystem<NavMeshSystem>().impl();
}
constexpr int kMaxPathPolys = 2048;
}  // namespace

NavMeshBuildReport NavMesh::Build(const NavMeshBuildSettings& settings,
                                  const std::vector<NavMeshBuildSource>& sources) {
    NavMeshBuildReport report;
    DtNavMeshPtr mesh = NavMeshBuilder::Build(settings, sources, report);
    if (!mesh) {
        Debug::LogError("NavMesh::Build: " + report.error);
        return report;
    }
    System().SetMesh(std::move(mesh), settings);
    return report;
}

void NavMesh::RemoveAllNavMeshData() {
    System().Clear();
}

void NavMesh::SetDetailCentre(const Vector3& centre, float radius) {
    NavMeshSystemImpl& s = System();
    // The frame is stored with the centre because a centre holds only for a short time after it
    // was set.
    s.detailFrame = Time::frameCount;
    s.detailCentre = centre;
    s.detailRadius = std::max(0.f, radius);
}

bool NavMesh::hasData() {
    return System().mesh != nullptr;
}

bool NavMesh::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = {};
    // A failed search leaves infinity in position and distance, so a caller that ignores the
    // result cannot take the origin for a hit.
    hit.position = Vector3(std::numeric_limits<float>::infinity());
    hit.distance = std::numeric_limits<float>::infinity();
    NavMeshSystemImpl& s = System();
    // Written as a negated test so that a NaN distance fails too.
    if (!(maxDistance > 0.f) || !s.query) return false;
    float r = std::min(maxDistance, 1.0e4f);
    dtPolyRef ref;
    Vector3 nearest;
    if (!s.FindNearest(point, Vector3(r), areaMask, ref, nearest)) return false;
    float d = Vec3::Distance(point, nearest);
    // The search extents are equal on each axis, so a hit can lie beyond the asked distance: with
    // 2 m, a point 1.9 m off in both x and z is about 2.7 m away and is refused.
    if (d > maxDistance) return false;
    unsigned char area = 0;
    s.mesh->getPolyArea(ref, &area);
    hit.position = nearest;
    hit.distance = d;
    hit.mask = 1 << area;
    hit.hit = true;
    return true;
}

bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) {
    // Cleared before anything can fail, so a false return leaves no corners of an earlier path.
    path.ClearCorners();
    NavMeshSystemImpl& s = System();
    if (!s.query) return false;
    dtPolyRef from, to;
    Vector3 a, b;
    if (!s.FindNearest(source, Vector3(1.f, 4.f, 1.f), areaMask, from, a)) return false;
    if (!s.FindNearest(target, s.TargetExtents(), areaMask, to, b)) return false;
    dtQueryFilter f = s.Filter(areaMask);
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int count = 0;
    dtStatus st = s.query->findPath(from, to, F(a), F(b), &f, polys.data(), &count, kMaxPathPolys);
    if (dtStatusFailed(st) || count == 0) return false;
    Vector3 end = b;
    // When the last polygon is not the target's, the path stopped short. The end then moves to the
    // point of that last polygon closest to the target, since the corners must stay inside the
    // polygons found.
    bool partial = polys[count - 1] != to;
    if (partial) {
        float c[3];
        s.query->closestPointOnPoly(polys[count - 1], F(b), c, nullptr);
        end = V(c);
    }
    std::vector<float> corners(kMaxPathPolys * 3);
    int n = 0;
    s.query->findStraightPath(F(a), F(end), polys.data(), count, corners.data(), nullptr, nullptr, &n,
                              kMaxPathPolys);
    for (int i = 0; i < n; ++i) path.corners.push_back(V(&corners[i * 3]));
    path.status = partial || dtStatusDetail(st, DT_PARTIAL_RESULT) ? NavMeshPathStatus::PathPartial
                                                                   : NavMeshPathStatus::PathComplete;
    return true;
}

int NavMesh::GetAreaFromName(const std::string& name) {
    if (name == "Walkable") return 0;
    if (name == "Not Walkable") return 1;
    if (name == "Jump") return 2;
    return -1;
}

}  // namespace engine
