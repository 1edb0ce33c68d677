#pragma once
// Builds the open world into the scene being built: terrain (collider and chunked mesh), the lake
// and the river (surfaces and the thin water slabs animals swim in), forests and rocks (one
// collider each, meshes merged per map chunk to keep draw calls low), the sun, sky and fog, and
// the navigation mesh over the dry land.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/nav/NavMeshTypes.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/WorldMap.h"

namespace Mossgrove::Scenes {

// The meshes made from one world layout; kept for the run so a restart only places objects.
struct WorldAssets;

class WorldBuilder {
public:
    struct Result {
        std::shared_ptr<const World::WorldMap> map;
        engine::NavMeshBuildReport nav;
        bool navReused = false;                  // the mesh of the same world was still there
        int objects = 0;                         // scene objects made
        engine::Ref<engine::MeshRenderer> lake;  // the lake's surface
        // Every water surface: lake, river and the marsh's pools.
        std::vector<engine::Ref<engine::MeshRenderer>> waters;
    };

    // The layout of these settings, generated once per run.
    static std::shared_ptr<const World::WorldMap> Map(const World::WorldSettings& settings);
    static Result Build(const WorldContent& content);
    // What the world looks like without what it does: the drawn terrain, water, forests and sky
    // (the menu's backdrop). Returns the objects made.
    static int BuildScenery(const WorldContent& content, engine::MeshRenderer** lake = nullptr,
                            std::vector<engine::Ref<engine::MeshRenderer>>* waters = nullptr);
    // Sky, sun and fog only (the menu's backdrop uses them too).
    static void BuildSky(const SkySettings& sky);
    // Dry land, props as obstacles; replaces any mesh of another world.
    static engine::NavMeshBuildReport BuildNavMesh(const World::WorldMap& map, const NavSettings& nav,
                                                   bool* reused = nullptr);

    // The props that break away (fences, crates, baskets, stumps), placed by rules round the
    // start, along the river and at the woods' edges. Returns the objects made.
    static int BreakawayProps(const World::WorldMap& map);

private:
    static std::shared_ptr<const WorldAssets> Assets(const WorldContent& content,
                                                     const std::shared_ptr<const World::WorldMap>& map);
};

}  // namespace Mossgrove::Scenes
