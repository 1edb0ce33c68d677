#pragma once
// Internal to engine/nav: Recast build of a tiled Detour mesh.
#include <recastnavigation/DetourNavMesh.h>

#include <memory>
#include <vector>

#include "engine/nav/NavMeshTypes.h"

namespace engine {

struct DtNavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
using DtNavMeshPtr = std::unique_ptr<dtNavMesh, DtNavMeshDeleter>;

class NavMeshBuilder {
public:
    // Null (with report.error set) when the settings or a source are unusable.
    static DtNavMeshPtr Build(const NavMeshBuildSettings& settings,
                              const std::vector<NavMeshBuildSource>& sources, NavMeshBuildReport& report);
};

}  // namespace engine
