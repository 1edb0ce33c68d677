// The open world as the game scene builds it: size, ground, water the animals swim in, obstacles,
// few draw calls, and a navigation mesh on dry land only.
#include "EngineTest.h"
#include "engine/core/Engine.h"
#include "engine/locomotion/WaterVolume.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/WorldBuilder.h"
#include "game/scenes/WorldLayers.h"

using namespace engine;
using namespace Mossgrove::Scenes;

namespace {

// Each test gets its own build of the world. SetUp registers the layers before Build, and keeps
// both the content and the result, because the tests compare what stands in the scene with the map
// and settings it was built from. The physics sync comes last, so that ray casts and point queries
// meet the colliders where Build placed them.
class WorldBuilderTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        WorldLayers::Register();
        content = WorldContent::Shared();
        result = WorldBuilder::Build(*content);
        Physics::SyncTransforms();
    }
    std::shared_ptr<const WorldContent> content;
    WorldBuilder::Result result;
};

TEST_F(WorldBuilderTest, GroundIsATerrainColliderAsLargeAsTheMap) {
    auto terrains = FindObjectsOfType<TerrainCollider>();
    ASSERT_EQ(terrains.size(), 1u);
    TerrainCollider* t = terrains[0];
    EXPECT_EQ(t->gameObject()->layer, WorldLayers::Ground);
    // Width and depth count height samples, which are one more than the cells between them: 301
    // samples spaced 2 apart span 300 cells, or 600 units. The spacing is two-dimensional, so its
    // y runs along the world's z.
    EXPECT_GE((t->width() - 1) * t->spacing().x, 600.f);
    EXPECT_GE((t->depth() - 1) * t->spacing().y, 600.f);
    // The collider's surface is the map's: a ray from the sky lands on the map's height.
    const Vector3 spawn = result.map->spawnPoint();
    RaycastHit hit;
    // The ray starts 100 above the spawn point and is 200 long, so it also reaches 100 below it.
    // The ground mask keeps trees and water from stopping it early.
    ASSERT_TRUE(Physics::Raycast(spawn + Vector3(0.f, 100.f, 0.f), Vec3::down, hit, 200.f,
                                 WorldLayers::GroundMask()));
    EXPECT_NEAR(hit.point.y, spawn.y, 0.05f);
}

TEST_F(WorldBuilderTest, WaterIsThinSlabsAtTheSurfaceOverTheLakeAndRiver) {
    auto volumes = FindObjectsOfType<WaterVolume>();
    ASSERT_EQ(volumes.size(), result.map->water().size());
    const float surface = content->world.waterLevel;
    for (WaterVolume* w : volumes) {
        // The box has to be a trigger, so that bodies can enter the water instead of standing on
        // it.
        auto* box = w->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        EXPECT_EQ(w->gameObject()->layer, WorldLayers::Water);
        EXPECT_LE(box->size.y, 1.01f);
        EXPECT_NEAR(w->surfaceHeight(), surface, 1e-3f);
    }
    // The lake's middle is water deep enough to swim in.
    const Vector3 lake = result.map->lakeCenter();
    EXPECT_NE(WaterVolume::FindAt(Vector3(lake.x, surface - 0.5f, lake.z)), nullptr);
    // A slab is only about 1 thick, so finding the volume says nothing about depth. The bed itself
    // has to lie more than 1 below the surface.
    EXPECT_LT(result.map->HeightAt(lake.x, lake.z), surface - 1.f);
}

TEST_F(WorldBuilderTest, TreesAndRocksAreObstaclesDrawnInAFewMergedMeshes) {
    int obstacles = 0;
    for (Collider* c : FindObjectsOfType<Collider>()) {
        const std::string& name = c->gameObject()->name;
        if (c->gameObject()->layer == WorldLayers::Props && !c->isTrigger &&
            (name == "Tree" || name == "Rock"))
            ++obstacles;
    }
    // Equality means one solid collider for each tree and rock on the map, none left out and none
    // doubled.
    EXPECT_EQ(obstacles, static_cast<int>(result.map->trees().size() + result.map->rocks().size()));
    EXPECT_GE(result.map->trees().size(), 300u);
    int propMeshes = 0;
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>())
        if (r->gameObject()->layer == WorldLayers::Props) ++propMeshes;
    EXPECT_GE(propMeshes, 1);
    // With 4 chunks a side, that allows at most 17 renderers however many trees there are.
    EXPECT_LE(propMeshes, content->propChunks * content->propChunks + 1);  // and the landmarks' mesh
    // The undergrowth comes in finer chunks of its own layer, which the camera draws only near.
    int world = 0, undergrowth = 0;
    // Every renderer outside the Detail layer counts as world, the ground and the props included.
    // With 4 chunks a side, the undergrowth may take 16 to 64 renderers.
    for (MeshRenderer* r : FindObjectsOfType<MeshRenderer>())
        ++(r->gameObject()->layer == WorldLayers::Detail ? undergrowth : world);
    EXPECT_LE(world, 64);
    EXPECT_GE(undergrowth, content->propChunks * content->propChunks);
    EXPECT_LE(undergrowth, 4 * content->propChunks * content->propChunks);
}

TEST_F(WorldBuilderTest, NavigationMeshCoversDryLandButNotTheLakeBed) {
    ASSERT_TRUE(result.nav.ok) << result.nav.error;
    EXPECT_GT(result.nav.polygons, 100);
    // The navigation calls take a bit mask, not a layer number: a layer 3 would give 8.
    const int ground = 1 << WorldLayers::Ground;
    NavMeshHit hit;
    const Vector3 spawn = result.map->spawnPoint();
    ASSERT_TRUE(NavMesh::SamplePosition(spawn, hit, 2.f, ground));
    EXPECT_LT(Vec3::Distance(hit.position, spawn), 2.f);
    const Vector3 lake = result.map->lakeCenter();
    // The search starts on the lake bed itself, so a mesh laid under the water would be found at
    // once; 5 units around it there must be nothing.
    EXPECT_FALSE(
        NavMesh::SamplePosition(Vector3(lake.x, result.map->HeightAt(lake.x, lake.z), lake.z), hit, 5.f));
    // Bots walk by their ground layer's mask: it is also the mesh's area.
    NavMeshPath path;
    const Vector3 away = spawn + Vector3(40.f, 0.f, 0.f);
    // The ground 40 units away may be higher or lower than the spawn, so the search starts 10
    // above and reaches 30. The path then goes to the point found on the mesh, not to the raw one.
    ASSERT_TRUE(NavMesh::SamplePosition(away + Vector3(0.f, 10.f, 0.f), hit, 30.f, ground));
    ASSERT_TRUE(NavMesh::CalculatePath(spawn, hit.position, ground, path));
    EXPECT_GE(path.corners.size(), 2u);
}

TEST_F(WorldBuilderTest, RestartingTheSameWorldKeepsItsNavigationMesh) {
    // A second build from the content SetUp already used, with the first world still in place. It
    // has to report the mesh as reused and hand out the same map.
    WorldBuilder::Result again = WorldBuilder::Build(*content);
    EXPECT_TRUE(again.navReused);
    EXPECT_EQ(again.map, result.map);
    EXPECT_EQ(again.nav.polygons, result.nav.polygons);
}

}  // namespace
