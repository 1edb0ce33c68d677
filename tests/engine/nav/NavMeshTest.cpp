/*
 * Checks the static NavMesh queries and the mesh build against small scenes whose geometry is
 * known, so expected positions and lengths can be worked out by hand. A test typically places
 * colliders, has CollectSources turn them into build sources, hands those to Build and then
 * queries the result with SamplePosition or CalculatePath. Colliders have to be in place before
 * the sources are collected, since Build works from that list. The mesh is shared state behind
 * static calls: a successful Build replaces it, a refused one leaves it standing.
 */
#include "NavFixture.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace enginetest {
namespace {

using NavMeshTest = NavTest;

TEST_F(NavMeshTest, SamplePositionFindsTheNearestWalkablePoint) {
    BuildField();
    EXPECT_GT(report.tiles, 0);
    EXPECT_GT(report.polygons, 0);
    // Rows pair up so that one input decides the result: the point 8 m up is found with a reach of
    // 10 but not with 2, and the same ground point is found with mask 1 but not with ~1, which
    // clears just the Walkable bit.
    struct Case {
        const char* label;
        Vector3 point;
        float maxDistance;
        int areaMask;
        bool found;
    } cases[] = {
        {"just above the ground", {5.f, 0.5f, 5.f}, 1.f, NavMesh::AllAreas, true},
        {"high above, in reach", {15.f, 8.f, 5.f}, 10.f, NavMesh::AllAreas, true},
        {"high above, out of reach", {15.f, 8.f, 5.f}, 2.f, NavMesh::AllAreas, false},
        {"far outside the field", {100.f, 0.f, 0.f}, 5.f, NavMesh::AllAreas, false},
        {"inside the wall", {0.f, 0.f, 3.f}, 5.f, NavMesh::AllAreas, true},
        {"areas without Walkable", {5.f, 0.5f, 5.f}, 1.f, ~1, false},
        {"Walkable only", {5.f, 0.5f, 5.f}, 1.f, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, c.areaMask), c.found);
        EXPECT_EQ(hit.hit, c.found);
        // A miss has no position to check, so the rest applies to hits alone.
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.y, 0.f, 0.3f);
        EXPECT_NEAR(hit.distance, Vec3::Distance(c.point, hit.position), 1e-4f);
        EXPECT_LE(hit.distance, c.maxDistance);
        EXPECT_EQ(hit.mask, 1);
        // Nothing walkable within the wall or closer to it than the agent radius.
        EXPECT_GE(std::fabs(hit.position.x), 1.f + settings.agentRadius - 0.3f);
    }
}

TEST_F(NavMeshTest, SurfaceLiesOnTheTerrainAndSteepSlopesAreLeftOut) {
    // A ramp rising 0.3 m per metre along x, then a 60 degree cliff on the last 6 metres.
    auto* go = GameObject::Create("Hill");
    go->transform()->SetPosition(Vector3(-20.f, 0.f, -20.f));
    std::vector<float> heights(41 * 41);
    // Heights are stored row by row along x. Column 34 lies at world x = -20 + 34 = 14, where the
    // ramp reaches 10.2 m; from there 1.7 m per metre takes it to 20.4 m at x = 20.
    for (int z = 0; z <= 40; ++z)
        for (int x = 0; x <= 40; ++x) heights[z * 41 + x] = x <= 34 ? 0.3f * x : 0.3f * 34 + 1.7f * (x - 34);
    auto* terrain = go->AddComponent<TerrainCollider>();
    ASSERT_TRUE(terrain->SetHeights(41, 41, Vector2(1.f), heights));
    ASSERT_TRUE(NavMesh::Build(settings, NavMesh::CollectSources()).ok);
    for (float x : {-15.f, -3.3f, 0.f, 7.5f, 12.f}) {
        NavMeshHit hit;
        // Starts half a metre above the surface, within the 1 m reach: at x = 0 the ground is 0.3
        // * 20 = 6 m high, so the point is at 6.5.
        Vector3 p(x, terrain->SampleHeight(Vector3(x, 0.f, 2.f)) + 0.5f, 2.f);
        ASSERT_TRUE(NavMesh::SamplePosition(p, hit, 1.f)) << x;
        // Voxels round the surface up by up to a cell height plus half a cell of slope.
        EXPECT_NEAR(hit.position.y, terrain->SampleHeight(hit.position), 0.25f) << x;
    }
    NavMeshHit cliff;
    // At x = 17 the cliff is 10.2 + 1.7 * 3 = 15.3 m high. Its foot at x = 14 is about 5.9 m away,
    // so a reach of 10 finds the ramp, and the hit may lie at most half a metre past the foot.
    Vector3 onCliff(17.f, terrain->SampleHeight(Vector3(17.f, 0.f, 2.f)), 2.f);
    ASSERT_TRUE(NavMesh::SamplePosition(onCliff, cliff, 10.f));
    EXPECT_LT(cliff.position.x, 14.5f);
}

TEST_F(NavMeshTest, PathGoesAroundTheWall) {
    BuildField();
    NavMeshPath path;
    ASSERT_TRUE(
        NavMesh::CalculatePath(Vector3(-8.f, 0.f, 0.f), Vector3(8.f, 0.f, 0.f), NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // A straight path would have two corners, start and end; a detour needs at least one more.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.front().x, -8.f, 0.1f);
    EXPECT_NEAR(path.corners.back().x, 8.f, 0.1f);
    float length = 0.f;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        length += Vec3::Distance(path.corners[i - 1], path.corners[i]);
    // Around the end of the wall at |z| = 12: at least 2 × sqrt(8² + 12²).
    EXPECT_GT(length, 2.f * std::sqrt(64.f + 144.f) - 0.5f);
    bool passesEnd = false;
    // The wall is symmetrical, so the path may pass either end and the sign of z must not matter.
    for (auto& c : path.corners) passesEnd |= std::fabs(c.z) > 12.f;
    EXPECT_TRUE(passesEnd);
}

TEST_F(NavMeshTest, UnreachableTargetGivesAPartialPathAndOffMeshPointsNone) {
    // A closed pen in a corner of the field: its inside is walkable but cut off.
    for (auto [pos, size] : {std::pair{Vector3(14.f, 1.5f, 10.f), Vector3(12.f, 3.f, 1.f)},
                             std::pair{Vector3(14.f, 1.5f, 18.f), Vector3(12.f, 3.f, 1.f)},
                             std::pair{Vector3(8.5f, 1.5f, 14.f), Vector3(1.f, 3.f, 9.f)},
                             std::pair{Vector3(19.5f, 1.5f, 14.f), Vector3(1.f, 3.f, 9.f)}}) {
        auto* go = GameObject::Create("Pen");
        go->transform()->SetPosition(pos);
        go->AddComponent<BoxCollider>()->size = size;
    }
    // Built after the pen so that its four boxes are collected, and without the middle wall so
    // that the pen alone cuts off the target. The boxes overlap at the corners, leaving no gap.
    BuildField(false);
    NavMeshHit inside;
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(14.f, 0.f, 14.f), inside, 1.f));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath(Vector3(-10.f, 0.f, -10.f), Vector3(14.f, 0.f, 14.f),
                                       NavMesh::AllAreas, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    // A partial path still returns true but ends outside the pen, whose outer faces are at least
    // 4.5 m from the target.
    EXPECT_GT(Vec3::Distance(path.corners.back(), Vector3(14.f, 0.f, 14.f)), 3.f);
    EXPECT_FALSE(
        NavMesh::CalculatePath(Vector3(-100.f, 0.f, 0.f), Vector3(5.f, 0.f, 5.f), NavMesh::AllAreas, path));
    // The path still held the partial route from the call before, so this also proves that a
    // failed call clears it.
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshTest, ModifierBoxMarksAnAreaAgentsCanBeKeptOff) {
    // Each call adds another Ground at the same place, so the second build gets two coinciding
    // flat fields. The modifier box spans x 7 to 13, y -1 to 1 and z -3 to 3, which puts the
    // ground surface inside it.
    auto sourcesFor = [&](int area) {
        auto* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition(Vector3(-20.f, 0.f, -20.f));
        ground->AddComponent<TerrainCollider>()->SetHeights(41, 41, Vector2(1.f),
                                                            std::vector<float>(41 * 41, 0.f));
        auto sources = NavMesh::CollectSources();
        NavMeshBuildSource water;
        water.shape = NavMeshBuildSourceShape::ModifierBox;
        water.transform = glm::translate(Matrix4x4(1.f), Vector3(10.f, 0.f, 0.f));
        water.size = Vector3(6.f, 2.f, 6.f);
        water.area = area;
        sources.push_back(water);
        return sources;
    };
    ASSERT_TRUE(NavMesh::Build(settings, sourcesFor(3)).ok);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(10.f, 0.f, 0.f), hit, 0.5f));
    EXPECT_EQ(hit.mask, 1 << 3);
    // Mask 1 admits area 0 alone, and the nearest such ground is about 3 m away, beyond the 0.5 m
    // reach.
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(10.f, 0.f, 0.f), hit, 0.5f, 1));

    ASSERT_TRUE(NavMesh::Build(settings, sourcesFor(NavMesh::GetAreaFromName("Not Walkable"))).ok);
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(10.f, 0.f, 0.f), hit, 5.f));
    EXPECT_GT(Vec3::Distance(hit.position, Vector3(10.f, 0.f, 0.f)), 2.5f);  // nearest is outside the box
}

TEST_F(NavMeshTest, BadSettingsAndSourcesAreRefusedAndTheOldMeshKept) {
    BuildField();
    LogCapture log;
    struct Case {
        const char* expected;
        NavMeshBuildSettings settings;
        std::vector<NavMeshBuildSource> sources;
    };
    NavMeshBuildSettings zeroCell;
    zeroCell.cellSize = 0.f;
    NavMeshBuildSettings steep;
    steep.agentSlope = 90.f;
    NavMeshBuildSource shortHeights;
    shortHeights.shape = NavMeshBuildSourceShape::Terrain;
    shortHeights.width = shortHeights.depth = 3;
    // A 3 by 3 grid needs 9 heights, so 5 are too few.
    shortHeights.heights.assign(5, 0.f);
    NavMeshBuildSource badIndex;
    badIndex.vertices = {Vector3(0.f), Vector3(1.f, 0.f, 0.f), Vector3(0.f, 0.f, 1.f)};
    // Three vertices allow indices 0 to 2.
    badIndex.indices = {0, 1, 7};
    NavMeshBuildSource badArea = badIndex;
    badArea.indices = {0, 1, 2};
    badArea.area = 40;
    std::vector<Case> cases = {
        {"NavMeshBuildSettings.cellSize", zeroCell, {badArea}},
        {"NavMeshBuildSettings.agentSlope", steep, {}},
        {"source 0 (Terrain): heights holds 5 values", {}, {shortHeights}},
        {"source 1 (Mesh): index 7", {}, {badArea, badIndex}},
        {"source 0 (Mesh): area 40", {}, {badArea}},
        {"no geometry", {}, {}},
    };
    // The copy of badArea in this case still has area 40, which would be reported first; with area
    // 0 source 0 is valid and the error comes from source 1.
    cases[3].sources[0].area = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        NavMeshBuildReport r = NavMesh::Build(c.settings, c.sources);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << r.error;
    }
    EXPECT_EQ(log.errors.size(), cases.size());
    NavMeshHit hit;
    EXPECT_TRUE(
        NavMesh::SamplePosition(Vector3(5.f, 0.f, 5.f), hit, 1.f));  // the field's mesh is still there
}

TEST_F(NavMeshTest, CollectSourcesSkipsTriggersBodiesAgentsAndOtherLayers) {
    auto* ground = GameObject::Create("Ground");
    ground->AddComponent<TerrainCollider>()->SetHeights(2, 2, Vector2(1.f), std::vector<float>(4, 0.f));
    auto* trigger = GameObject::Create("Trigger")->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    GameObject::Create("Crate")->AddComponent<BoxCollider>();
    auto* animal = GameObject::Create("Animal");
    animal->AddComponent<BoxCollider>();
    animal->AddComponent<NavMeshAgent>();
    auto* prop = GameObject::Create("Prop");
    prop->AddComponent<BoxCollider>();
    prop->AddComponent<Rigidbody>();
    auto* ui = GameObject::Create("Far");
    ui->layer = 5;
    ui->AddComponent<BoxCollider>();
    auto sources = NavMesh::CollectSources(~(1 << 5));
    // The mask drops layer 5, leaving the ground and the crate. Without it the box on that layer
    // joins them, making three, while the trigger, the animal and the prop stay out either way.
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].shape, NavMeshBuildSourceShape::Terrain);
    EXPECT_EQ(sources[1].shape, NavMeshBuildSourceShape::Box);
    EXPECT_EQ(NavMesh::CollectSources().size(), 3u);
}

}  // namespace
}  // namespace enginetest
