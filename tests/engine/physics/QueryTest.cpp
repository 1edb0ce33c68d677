/*
 * Checks raycasts, sphere overlaps and collider bounds against boxes, spheres, meshes and terrain
 * whose surfaces can be worked out by hand. Most tests query straight after building the scene,
 * with no physics step between, so they also rely on new colliders being visible to queries at
 * once. Table-driven tests run their cases in order on one scene, and SCOPED_TRACE names the case
 * that fails. Other tests cover refused shape data and colliders that are moved, scaled, disabled
 * or parented.
 */
#include "PhysicsFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TerrainCollider.h"

using namespace engine;

namespace enginetest {
namespace {

// Layer numbers, not masks: a query needs 1 << kGround. Objects built without a layer argument are
// on layer 0.
constexpr int kGround = 8, kSensor = 9, kCrate = 10;

class QueryTest : public PhysicsTest {
protected:
    // Straight below (0, 20, 0): a trigger at y 15, a crate at y 10, the ground at y 0.
    void BuildStack() {
        // The boxes are 1 m high, so a ray from y 20 meets the sensor at 15.5, the crate at 10.5
        // and the ground at 0.
        Box("Sensor", Vector3(0.f, 15.f, 0.f), Vector3(1.f), true, kSensor);
        Box("Crate", Vector3(0.f, 10.f, 0.f), Vector3(1.f), false, kCrate);
        Box("Ground", Vector3(0.f, -0.5f, 0.f), Vector3(50.f, 1.f, 50.f), false, kGround);
    }
};

// Each case casts the same ray down the stack and names the first object it should report. In the
// "too short" case the ray ends at 20 - 4 = 16, half a metre above the sensor's top at 15.5.
TEST_F(QueryTest, RaycastHonoursLayerMasksTriggersAndDistance) {
    BuildStack();
    struct Case {
        const char* label;
        int mask;
        QueryTriggerInteraction triggers;
        bool globalHitsTriggers;
        float maxDistance;
        const char* expected;  // null: no hit
    } cases[] = {
        {"everything, triggers", Physics::AllLayers, QueryTriggerInteraction::Collide, true, kInfinity,
         "Sensor"},
        {"everything, no triggers", Physics::AllLayers, QueryTriggerInteraction::Ignore, true, kInfinity,
         "Crate"},
        {"global setting off", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, false, kInfinity,
         "Crate"},
        {"global setting on", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, true, kInfinity,
         "Sensor"},
        {"ground only", 1 << kGround, QueryTriggerInteraction::Collide, true, kInfinity, "Ground"},
        {"ground and crate", (1 << kGround) | (1 << kCrate), QueryTriggerInteraction::Collide, true,
         kInfinity, "Crate"},
        {"sensor layer, triggers ignored", 1 << kSensor, QueryTriggerInteraction::Ignore, true, kInfinity,
         nullptr},
        {"empty mask", 0, QueryTriggerInteraction::Collide, true, kInfinity, nullptr},
        {"too short", Physics::AllLayers, QueryTriggerInteraction::Collide, true, 4.f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Set for every case because the value outlives the iteration. Only the UseGlobal cases
        // should depend on it; Collide and Ignore override it.
        Physics::queriesHitTriggers = c.globalHitsTriggers;
        RaycastHit hit;
        bool got =
            Physics::Raycast(Vector3(0.f, 20.f, 0.f), Vec3::down, hit, c.maxDistance, c.mask, c.triggers);
        // An ASSERT, so that a wrong result ends the test before hit.collider is read from a cast
        // that found nothing.
        ASSERT_EQ(got, c.expected != nullptr);
        if (got) {
            EXPECT_EQ(hit.collider->gameObject()->name, c.expected);
        }
    }
}

TEST_F(QueryTest, RaycastReportsPointNormalDistanceAndAllHitsInOrder) {
    BuildStack();
    RaycastHit hit;
    // The mask leaves out the sensor above the crate, so the first hit is the crate's top, 20 -
    // 10.5 = 9.5 away.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.2f, 20.f, 0.f), Vec3::down, hit, 100.f, 1 << kCrate));
    EXPECT_NEAR(hit.point.y, 10.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 0.2f, 1e-4f);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);
    EXPECT_EQ(hit.transform, hit.collider->transform());
    // The crate has a collider but no body, so the hit carries no rigidbody.
    EXPECT_EQ(hit.rigidbody, nullptr);

    // The hits must come back sorted by distance: 4.5, 9.5 and 20. Had the direction's length of 3
    // counted, the ground would be reported at about 6.7 instead of 20.
    auto all = Physics::RaycastAll(Vector3(0.f, 20.f, 0.f), Vec3::down * 3.f);  // length of direction ignored
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject()->name, "Sensor");
    EXPECT_EQ(all[1].collider->gameObject()->name, "Crate");
    EXPECT_EQ(all[2].collider->gameObject()->name, "Ground");
    EXPECT_NEAR(all[2].distance, 20.f, 1e-3f);
}

// A radius of 2.2 around y 12.5 spans 10.3 to 14.7 and so reaches 0.2 m into both the crate (top
// 10.5) and the sensor (bottom 14.5). A radius of 1.5 spans 11 to 14 and fits between them. Over
// the ground, the sphere at 0.1 dips to -0.05 and touches, while the one at 0.3 stops at 0.15.
TEST_F(QueryTest, SphereOverlapHonoursMasksAndTriggers) {
    BuildStack();
    struct Case {
        Vector3 center;
        float radius;
        int mask;
        QueryTriggerInteraction triggers;
        std::vector<std::string> expected;
    } cases[] = {
        {{0, 12.5f, 0}, 2.2f, Physics::AllLayers, QueryTriggerInteraction::Collide, {"Crate", "Sensor"}},
        {{0, 12.5f, 0}, 2.2f, Physics::AllLayers, QueryTriggerInteraction::Ignore, {"Crate"}},
        {{0, 12.5f, 0}, 2.2f, 1 << kSensor, QueryTriggerInteraction::Collide, {"Sensor"}},
        {{0, 12.5f, 0}, 1.5f, Physics::AllLayers, QueryTriggerInteraction::Collide, {}},
        {{0, 0.1f, 0}, 0.15f, 1 << kGround, QueryTriggerInteraction::Ignore, {"Ground"}},
        {{0, 0.3f, 0}, 0.15f, 1 << kGround, QueryTriggerInteraction::Ignore, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "centre y " << c.center.y << " radius " << c.radius << " mask " << c.mask);
        std::vector<std::string> names;
        for (Collider* col : Physics::OverlapSphere(c.center, c.radius, c.mask, c.triggers))
            names.push_back(col->gameObject()->name);
        // Sorted so that the comparison does not depend on the order in which the overlap returns
        // its colliders; the expected lists are alphabetical.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, c.expected);
        // The yes-or-no query must agree with the list for the same arguments.
        EXPECT_EQ(Physics::CheckSphere(c.center, c.radius, c.mask, c.triggers), !c.expected.empty());
    }
}

// The head is a child with its own collider and layer but no Rigidbody. It spans y 5.7 to 6.3,
// above the body's top at 5.5, so an unmasked ray meets it first. The hit names the head's
// collider yet the parent's body.
TEST_F(QueryTest, RaycastPicksTheChildColliderOfABodyByLayer) {
    GameObject* body = Ball("Body", Vector3(0.f, 5.f, 0.f));
    body->GetComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* head = GameObject::Create("Head");
    head->layer = kCrate;
    head->transform()->SetParent(body->transform());
    head->transform()->SetLocalPosition(Vector3(0.f, 1.f, 0.f));
    head->AddComponent<SphereCollider>()->radius = 0.3f;

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f, 20.f, 0.f), Vec3::down, hit));
    EXPECT_EQ(hit.collider->gameObject(), head);
    EXPECT_EQ(hit.rigidbody, body->GetComponent<Rigidbody>());
    // With layer 0 alone the ray passes through the head and reaches the body's own sphere at 5 +
    // 0.5.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f, 20.f, 0.f), Vec3::down, hit, kInfinity, 1 << 0));
    EXPECT_EQ(hit.collider->gameObject(), body);
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0.f, 6.f, 0.f), 0.1f, 1 << kCrate).size(), 1u);
    Bounds b = head->GetComponent<SphereCollider>()->bounds();
    EXPECT_NEAR(glm::length(b.center - Vector3(0.f, 6.f, 0.f)), 0.f, 1e-3f);
    EXPECT_NEAR(b.extents.x, 0.3f, 0.05f);  // Bullet pads boxes by its margin
}

// A collider's first placement is picked up by the query itself, with no step needed. Later moves
// are checked after SyncTransforms or after a step, while switching the collider off or on must
// show in the very next query.
TEST_F(QueryTest, QueriesSeeNewCollidersAtOnceAndMovedOnesAfterAStep) {
    GameObject* crate = Box("Crate", Vector3(0.f));
    crate->transform()->SetPosition(Vector3(5.f, 0.f, 0.f));  // placed after the collider was added
    EXPECT_TRUE(Physics::Raycast(Vector3(5.f, 10.f, 0.f), Vec3::down));
    EXPECT_FALSE(Physics::Raycast(Vector3(0.f, 10.f, 0.f), Vec3::down));

    crate->transform()->SetPosition(Vector3(-5.f, 0.f, 0.f));
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::Raycast(Vector3(-5.f, 10.f, 0.f), Vec3::down));
    crate->transform()->SetPosition(Vector3(0.f, 0.f, 0.f));
    StepPhysics(1);
    EXPECT_TRUE(Physics::Raycast(Vector3(0.f, 10.f, 0.f), Vec3::down));

    crate->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0.f, 10.f, 0.f), Vec3::down));
    crate->GetComponent<BoxCollider>()->size = Vector3(1.f, 8.f, 1.f);  // reshaped while off
    crate->GetComponent<BoxCollider>()->SetEnabled(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f, 10.f, 0.f), Vec3::down, hit));
    // The new height of 8 m puts the top at 4. A shape left over from before the collider was
    // disabled would give 0.5.
    EXPECT_NEAR(hit.point.y, 4.f, 1e-3f);
}

TEST_F(QueryTest, TerrainRaycastMatchesSampleHeight) {
    GameObject* go = GameObject::Create("Terrain");
    // Eleven samples spaced 2 m apart cover 20 m, so with this corner the terrain runs from -10 to
    // 10 on both axes, with its base at y 2.
    go->transform()->SetPosition(Vector3(-10.f, 2.f, -10.f));
    auto* terrain = go->AddComponent<TerrainCollider>();
    const int n = 11;
    std::vector<float> heights(n * n);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) heights[z * n + x] = 0.3f * x + 0.1f * z * z;
    ASSERT_TRUE(terrain->SetHeights(n, n, Vector2(2.f), heights));
    // One point on a sample and two inside cells. At the origin the sample is x = 5, z = 5: 1.5 +
    // 2.5 + the base of 2 gives a world height of 6.
    for (Vector3 p : {Vector3(0.f), Vector3(3.3f, 0.f, -7.1f), Vector3(-9.f, 0.f, 9.5f)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3(p.x, 100.f, p.z), Vec3::down, hit));
        EXPECT_NEAR(hit.point.y, terrain->SampleHeight(p), 1e-3f) << p.x << "," << p.z;
        EXPECT_EQ(hit.collider, terrain);
    }
    EXPECT_NEAR(terrain->SampleHeight(Vector3(-10.f, 0.f, -10.f)), 2.f, 1e-5f);
}

// The terrain calls fail in turn on 8 heights where 3 * 3 = 9 are needed, a grid one sample wide,
// a zero spacing and a NaN height. The mesh calls fail on two indices, which make no triangle, and
// on index 3 where the vertices end at 2. Each of the six refusals returns false and logs one
// error.
TEST_F(QueryTest, BadShapeDataIsRefusedWithAnErrorNamingTheObject) {
    LogCapture log;
    GameObject* go = GameObject::Create("Hill");
    auto* terrain = go->AddComponent<TerrainCollider>();
    EXPECT_FALSE(terrain->SetHeights(3, 3, Vector2(1.f), std::vector<float>(8, 0.f)));
    EXPECT_FALSE(terrain->SetHeights(1, 3, Vector2(1.f), std::vector<float>(3, 0.f)));
    EXPECT_FALSE(terrain->SetHeights(2, 2, Vector2(0.f, 1.f), std::vector<float>(4, 0.f)));
    EXPECT_FALSE(terrain->SetHeights(2, 2, Vector2(1.f), {0.f, 0.f, NAN, 0.f}));
    auto* mesh = GameObject::Create("Rock")->AddComponent<MeshCollider>();
    EXPECT_FALSE(mesh->SetMesh({Vector3(0.f), Vector3(1.f)}, {0, 1}));
    EXPECT_FALSE(mesh->SetMesh({Vector3(0.f), Vector3(1.f), Vector3(2.f)}, {0, 1, 3}));
    EXPECT_EQ(log.errors.size(), 6u);
    EXPECT_TRUE(log.Contains("TerrainCollider on Hill"));
    EXPECT_TRUE(log.Contains("MeshCollider on Rock"));
    StepPhysics(2);  // the empty shapes are harmless
}

// The scale of 2 makes the ramp 4 m wide and 2 m high. The first ray comes down on the edge shared
// by the two triangles, which must not let it through; the second, at x = 3, is past the side at x
// = 2.
TEST_F(QueryTest, MeshColliderIsHitOnItsTriangles) {
    auto* ramp = GameObject::Create("Ramp")->AddComponent<MeshCollider>();
    ramp->transform()->SetLocalScale(Vector3(2.f));
    ASSERT_TRUE(ramp->SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 1, 1}, {-1, 1, 1}}, {0, 2, 1, 0, 3, 2}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.f, 10.f, 0.f), Vec3::down, hit));
    EXPECT_NEAR(hit.point.y, 1.f, 1e-3f);  // the middle of a ramp from 0 to 2
    EXPECT_FALSE(Physics::Raycast(Vector3(3.f, 10.f, 0.f), Vec3::down));
}

// A static collider under a parent follows every move and scale of the parent, one step later.
TEST_F(QueryTest, StaticColliderFollowsItsParentsMovesAndScale) {
    auto* parent = GameObject::Create("Cart");
    auto* box = GameObject::Create("Crate")->AddComponent<BoxCollider>();
    box->transform()->SetParent(parent->transform());
    StepPhysics(1);
    struct Case {
        const char* what;
        Vector3 parentAt;
        float parentScale;
        float topY;  // where a ray from above meets the crate's top at x = parentAt.x
    };
    const Case cases[] = {
        {"at rest", Vector3(0.f), 1.f, 0.5f},          {"moved", Vector3(5.f, 1.f, 0.f), 1.f, 1.5f},
        {"scaled", Vector3(5.f, 1.f, 0.f), 3.f, 2.5f}, {"moved back, still scaled", Vector3(0.f), 3.f, 1.5f},
        {"shrunk", Vector3(0.f), 1.f, 0.5f},
    };
    // The order matters, since each case starts from the pose the one before it left. The expected
    // top is the parent's y plus half the scale: 1 + 0.5 * 3 = 2.5 for "scaled".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        parent->transform()->SetPosition(c.parentAt);
        parent->transform()->SetLocalScale(Vector3(c.parentScale));
        StepPhysics(1);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.parentAt + Vector3(0.f, 10.f, 0.f), Vec3::down, hit));
        EXPECT_NEAR(hit.point.y, c.topY, 1e-3f);
    }
}

}  // namespace
}  // namespace enginetest
