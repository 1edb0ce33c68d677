// The follow camera in a world: what stops it (ground, a trunk, a rock, an animal walking into
// the lens), what it stays above (ground and water), and how the mouse turns it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "RenderTest.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/ThirdPersonCamera.h"

using namespace engine;
using rendertest::RenderTest;

namespace {

// Places a player and a follow camera in small physics worlds and checks where the camera ends up.
// The fixture builds ground, trunks and boxes on separate layers, and the masks made from those
// layers tell the camera which bodies stop it and which it must stay above. A table tries one
// still world after another, two tests move a body or the player frame by frame, and the last
// feeds mouse input. A transform moved by hand within a frame loop must be synced to physics
// before the step, so that the camera's queries see it.
constexpr int kWater = 4, kGround = 8, kProps = 9, kAnimals = 10, kPlayer = 11;
// The player's layer is missing so that its own capsule cannot stop the camera. Water is missing
// too: it bounds the camera only as a floor.
constexpr int kObstacles = (1 << kGround) | (1 << kProps) | (1 << kAnimals);
constexpr int kFloor = (1 << kGround) | (1 << kWater);
constexpr int kOverhead = 1 << kProps;

// Each test starts with a player at the origin and a camera set up behind it, but with no ground.
// The builders add to that world and Clear empties it again for the next row of a table.
class ThirdPersonCameraTest : public RenderTest {
public:  // the case table builds its worlds through these
    void SetUp() override {
        player = GameObject::Create("Player");
        player->layer = kPlayer;
        // The player's own body is never in the way.
        auto* body = player->AddComponent<CapsuleCollider>();
        body->radius = 0.4f;
        body->height = 1.2f;
        body->center = Vector3(0.f, 0.6f, 0.f);
        cam = MakeCamera();
        follow = cam->gameObject()->AddComponent<ThirdPersonCamera>();
        follow->target = player->transform();
        // Keeps the yaw in the tests' hands, whichever way the player faces.
        follow->followTargetHeading = false;
        // The table of still worlds runs with 0 and measures after three frames. The tests with
        // moving bodies set 10.
        follow->followSharpness = 0.f;
        follow->distance = 6.f;
        follow->height = 1.2f;
        // With these values the free camera rests at y = 1.2 + 6 * sin 15 = 2.75 and z = -6 * cos
        // 15 = -5.8. The tests place their obstacles by that line.
        follow->pitch = 15.f;
        follow->yaw = 0.f;  // behind the player along -z
        follow->obstacleMask = kObstacles;
        follow->floorMask = kFloor;
        follow->overheadMask = kOverhead;
    }
    // Input is shared by the whole program, so a button left down here would still be held in the
    // next test.
    ~ThirdPersonCameraTest() override { Input::ReleaseAll(); }

    // A height field over x, z in [-40, 40] from a height function.
    void Ground(const std::function<float(float x, float z)>& h) {
        auto* go = Built(GameObject::Create("Ground"));
        go->layer = kGround;
        // Sample (0, 0) sits at the object's position, so moving it by -40 on both axes centres
        // the field on the player's start.
        go->transform()->SetPosition(Vector3(-40.f, 0.f, -40.f));
        // 81 points 1 apart span 80 units, stored row by row along z. Sample x = 50, z = 30 goes
        // to index 30 * 81 + 50 = 2480 and holds h(10, -10).
        const int n = 81;
        std::vector<float> heights(static_cast<size_t>(n * n));
        for (int z = 0; z < n; ++z)
            for (int x = 0; x < n; ++x)
                heights[static_cast<size_t>(z * n + x)] =
                    h(static_cast<float>(x) - 40.f, static_cast<float>(z) - 40.f);
        go->AddComponent<TerrainCollider>()->SetHeights(n, n, Vector2(1.f), heights);
    }
    // The capsule's centre is raised by half its height, so the given point is its foot. On the
    // animal layer the same shape stands in for an animal.
    GameObject* Trunk(const Vector3& at, int layer = kProps) {
        auto* go = Built(GameObject::Create("Trunk"));
        go->layer = layer;
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<CapsuleCollider>();
        c->radius = 0.35f;
        c->height = 4.f;
        c->center = Vector3(0.f, 2.f, 0.f);
        return go;
    }
    // Unlike Trunk, this takes the centre of the body and not its foot. A trigger box is used for
    // water and for volumes that must not stop the camera.
    GameObject* Box(const Vector3& center, const Vector3& size, int layer, bool trigger = false) {
        auto* go = Built(GameObject::Create("Box"));
        go->layer = layer;
        go->transform()->SetPosition(center);
        auto* b = go->AddComponent<BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        return go;
    }

    // Lists an object for Clear. A builder that skips this would leave its body standing in the
    // worlds of later rows.
    GameObject* Built(GameObject* go) {
        built.push_back(go);
        return go;
    }
    // Back to the set-up's camera over an empty world.
    void Clear() {
        // The player and camera are not in the list and survive. One frame runs between the old
        // world's removal and the next build.
        for (GameObject* go : built) Destroy(go);
        built.clear();
        Step();
        // Only the values that rows of the table change are put back. A row that alters another
        // setting needs it reset here as well.
        player->transform()->SetPosition(Vector3(0.f));
        follow->pitch = 15.f;
        follow->height = 1.2f;
    }

    Vector3 CamPos() const { return cam->transform()->position(); }
    // The point the camera looks at and from which its distance is measured. It follows both the
    // player's position and the height a row may have changed.
    Vector3 Focus() const { return player->transform()->position() + Vector3(0.f, follow->height, 0.f); }
    // The highest ground or water surface under the camera.
    float FloorUnder(const Vector3& p) const {
        // The ray runs from y = 100 down to -100, so floors must lie between. Triggers count
        // because the water is one. Over empty space the result is so low that the floor check
        // passes.
        RaycastHit hit;
        if (!Physics::Raycast(Vector3(p.x, 100.f, p.z), Vec3::down, hit, 200.f, kFloor,
                              QueryTriggerInteraction::Collide))
            return -1e9f;
        return hit.point.y;
    }
    // What holds on every frame, whatever the world: above the floor, nothing solid in the lens,
    // nothing between the lens and the player.
    void ExpectClearView(const char* what) const {
        const Vector3 p = CamPos();
        // The 0.02 allows for rounding where the camera rests exactly at its clearance.
        EXPECT_GE(p.y, FloorUnder(p) + follow->floorClearance - 0.02f) << what << ": below the floor";
        // The sphere is a fifth smaller than the camera's own, so a camera resting against a
        // surface does not count as being inside it.
        EXPECT_FALSE(Physics::CheckSphere(p, follow->collisionRadius * 0.8f, kObstacles,
                                          QueryTriggerInteraction::Ignore))
            << what << ": something in the lens";
        RaycastHit hit;
        // Ground is left out of this mask, so only props and animals count as blocking the view.
        // The player is left out because the focus lies inside its capsule.
        EXPECT_FALSE(Physics::Linecast(p, Focus(), hit, (1 << kProps) | (1 << kAnimals),
                                       QueryTriggerInteraction::Ignore))
            << what << ": the view of the player is blocked";
    }

    std::vector<GameObject*> built;
    GameObject* player = nullptr;
    Camera* cam = nullptr;
    ThirdPersonCamera* follow = nullptr;
};

TEST_F(ThirdPersonCameraTest, StopsInFrontOfWhatIsInTheWayAndStaysAboveGroundAndWater) {
    struct Case {
        const char* what;
        // Gets the fixture as an argument and runs after Clear, so it may change the player and
        // the camera settings as well as add bodies.
        std::function<void(ThirdPersonCameraTest&)> build;
        // Limits along the view line, not along the ground. The trunk at z = -3 has its near side
        // at 2.65, which is 2.65 / cos 15 = 2.74 up the line, and the lens must stop short of it.
        float minDistance, maxDistance;  // how far back from the focus it ends up
    };
    const auto flat = [](float, float) { return 0.f; };
    // A range of 5.99 to 6.01 means the camera keeps its full distance. The rock's front at z = -4
    // crosses the line at 4.14, so with room for the lens the limit is 3.9. The hill is 4.3 high
    // where the free camera would sit at 2.75, so the view has to rise. The rows that look up
    // allow any distance down to 0, as there only the clear view matters.
    const Case cases[] = {
        {"open ground", [&](ThirdPersonCameraTest& t) { t.Ground(flat); }, 5.99f, 6.01f},
        {"behind a trunk",
         [&](ThirdPersonCameraTest& t) {
             t.Ground(flat);
             t.Trunk({0.f, 0.f, -3.f});
         },
         1.5f, 2.8f},
        {"a trunk beside the line, clear of the lens",
         [&](ThirdPersonCameraTest& t) {
             t.Ground(flat);
             t.Trunk({1.5f, 0.f, -3.f});
         },
         5.99f, 6.01f},
        {"a trunk high up beside the line, where its crown would be",
         [&](ThirdPersonCameraTest& t) {
             t.Ground(flat);
             t.Trunk({0.9f, 0.f, -4.5f});
         },
         2.5f, 4.6f},
        {"a trunk beside the line near the player, under the line of sight",
         [&](ThirdPersonCameraTest& t) {
             t.Ground(flat);
             t.Trunk({0.9f, 0.f, -1.f});
         },
         5.99f, 6.01f},
        {"a trunk the player brushes past, beside its head",
         [&](ThirdPersonCameraTest& t) {
             t.Ground(flat);
             t.Trunk({0.6f, 0.f, -0.1f});
         },
         5.99f, 6.01f},
        {"against a rock",
         [&](ThirdPersonCameraTest& t) {
             t.Ground(flat);
             t.Box({0.f, 1.f, -5.f}, {3.f, 4.f, 2.f}, kProps);
         },
         3.f, 3.9f},
        {"a hill rising behind",
         [&](ThirdPersonCameraTest& t) {
             t.Ground([](float, float z) { return z < -1.f ? (-1.f - z) * 0.9f : 0.f; });
         },
         4.7f, 6.01f},  // the view rises to look over it, not into the player
        {"looking up from low down",
         [&](ThirdPersonCameraTest& t) {
             t.Ground(flat);
             t.follow->pitch = t.follow->minPitch;
             t.follow->height = 0.5f;
         },
         0.f, 6.01f},
        {"swimming, looking up over the water",
         [&](ThirdPersonCameraTest& t) {
             t.Ground([](float, float) { return -3.f; });
             t.Box({0.f, -0.25f, 0.f}, {60.f, 0.5f, 60.f}, kWater, true);  // a slab at the surface
             t.player->transform()->SetPosition({0.f, -0.3f, 0.f});
             t.follow->pitch = t.follow->minPitch;
             t.follow->height = 0.6f;
         },
         0.f, 6.01f},
        {"an animal standing between",
         [&](ThirdPersonCameraTest& t) {
             t.Ground(flat);
             t.Trunk({0.f, 0.f, -2.5f}, kAnimals);
         },
         1.f, 2.3f},
        {"a trigger volume between (an attack reach, say) is not in the way",
         [&](ThirdPersonCameraTest& t) {
             t.Ground(flat);
             t.Box({0.f, 1.f, -3.f}, {2.f, 2.f, 2.f}, kAnimals, true);
         },
         5.99f, 6.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before the build and not after the checks, so each row starts clean whatever
        // happened in the one before.
        Clear();
        c.build(*this);
        StepFrames(3, Time::fixedDeltaTime);
        const float back = Vec3::Distance(CamPos(), Focus());
        EXPECT_GE(back, c.minDistance);
        EXPECT_LE(back, c.maxDistance);
        ExpectClearView(c.what);
    }
}

// Unlike the table, this checks the view in every frame of the crossing, since a camera that
// reacts one frame late would show the inside of the body.
TEST_F(ThirdPersonCameraTest, AnAnimalWalkingThroughTheLensNeverGetsIn) {
    Ground([](float, float) { return 0.f; });
    follow->followSharpness = 10.f;
    StepFrames(3);
    // z = -5.8 is where the free camera rests, so the path leads straight through the lens.
    GameObject* bot = Trunk({-4.f, 0.f, -5.8f}, kAnimals);
    float nearest = 1e9f;
    for (int i = 0; i < 240; ++i) {  // across behind the player at 2 m/s
        // Goes from x = -4 to almost 4 in 240 steps and reaches the lens at step 120.
        bot->transform()->SetPosition(Vector3(-4.f + 8.f * static_cast<float>(i) / 240.f, 0.f, -5.8f));
        Physics::SyncTransforms();
        Step();
        nearest = std::min(nearest, follow->currentDistance());
        ExpectClearView("a bot crossing behind");
        // One failure is enough: without this the same message could repeat for each remaining
        // frame.
        if (HasFailure()) break;
    }
    EXPECT_LT(nearest, 5.5f) << "it pulled in while the bot passed";
    bot->transform()->SetPosition(Vector3(0.f, 0.f, -5.8f));  // standing right at the lens
    Physics::SyncTransforms();
    Step();
    // Read after a single step, so pulling in has to happen at once, while the way out may take
    // time.
    const float blocked = follow->currentDistance();
    EXPECT_LT(blocked, 5.5f);
    bot->SetActive(false);
    Physics::SyncTransforms();
    Step();
    EXPECT_GT(follow->currentDistance(), blocked);
    // One frame may give back less than 0.1 of distance. Jumping straight to 6 would pass the
    // check above but fail here.
    EXPECT_LT(follow->currentDistance(), blocked + 0.1f) << "out again gently, not at once";
    StepFrames(180);
    EXPECT_NEAR(follow->currentDistance(), 6.f, 1e-3f);
}

// Sprinting ten seconds over rolling ground: the view may rise a little over a bank behind, but it
// stays eased, bounded, and keeps the horizon in the picture; on the flat it is back where the
// player put it.
TEST_F(ThirdPersonCameraTest, RunningOverRollingGroundKeepsThePitchAndTheHorizon) {
    // Hills 3 high and 24 long along the run, at their steepest near 38 degrees, with a gentle
    // wave across.
    const auto rolling = [](float x, float z) {
        return 3.f * std::sin(z * 2.f * Mathf::PI / 24.f) + 0.6f * std::sin(x * 0.27f + 1.f);
    };
    // The player has no walking logic here, so its height is computed from the same shape that
    // Ground builds. Change one and the other must follow, or the player floats or sinks.
    const auto groundAt = [&](float z) {
        return rolling(0.f, z) * (z < 24.f ? 1.f : 0.f);  // flat past the end of the run
    };
    Ground([&](float x, float z) { return z < 24.f ? rolling(x, z) : 0.f; });
    follow->followSharpness = 10.f;
    follow->distance = 6.5f;
    follow->height = 1.1f;
    follow->pitch = 16.f;
    // The pitch of 16 plus a lift of 10 is 26 degrees. A 60 degree view ends 30 below its centre
    // line, so the horizon stays in the picture.
    follow->maxLift = 10.f;  // with the pitch, short of the top of a 60 degree view
    const float speed = 6.f;
    float z = -30.f, steepestStep = 0.f, previous = 0.f;
    player->transform()->SetPosition(Vector3(0.f, groundAt(z), z));
    Physics::SyncTransforms();
    // Starts from the camera's place behind the player at z = -30, so the first measured frames do
    // not include the trip from the origin.
    follow->Snap();
    const float dt = 1.f / 60.f;
    // 660 frames at 0.1 a frame would reach z = 36, but the position is held at 30. The last
    // second or so is spent standing on the flat.
    for (int i = 0; i < 660; ++i) {
        z += speed * dt;
        player->transform()->SetPosition(Vector3(0.f, groundAt(std::min(z, 30.f)), std::min(z, 30.f)));
        Physics::SyncTransforms();
        Step(dt);
        // The forward vector has length 1, so its y is minus the sine of the downward angle:
        // -0.276 gives 16 degrees.
        const float down = std::asin(-cam->transform()->forward().y) * Mathf::Rad2Deg;
        // The first frame has no earlier angle to compare with, only the initial 0, and would
        // count as a huge step.
        if (i > 0) steepestStep = std::max(steepestStep, std::fabs(down - previous));
        previous = down;
        ASSERT_LE(down, follow->pitch + follow->maxLift + 3.f) << "at z " << z;
        // With a 60 degree view the limit is 28, a little tighter than the 29 allowed by the line
        // above.
        ASSERT_LT(down, cam->fieldOfView * 0.5f - 2.f) << "the horizon left the view at z " << z;
        ExpectClearView("running over rolling ground");
        if (HasFailure()) return;
    }
    EXPECT_LT(steepestStep, 1.5f) << "the view tips in steps, not eased";
    // Gives the lift time to ease away before the final pitch is read.
    StepFrames(120);
    const float down = std::asin(-cam->transform()->forward().y) * Mathf::Rad2Deg;
    EXPECT_NEAR(down, follow->pitch, 2.f) << "back to the player's own pitch on the flat";
}

// The expected turns follow from 0.375 degrees a pixel: 40 pixels give 15 and 20 give 7.5. A
// larger pitch looks further down, so dragging up lowers it unless inverted.
TEST_F(ThirdPersonCameraTest, TheMouseTurnsTheViewBySensitivityAndInvertY) {
    Ground([](float, float) { return 0.f; });
    StepFrames(2);
    struct Case {
        const char* what;
        bool rightHeld, mouseLook, invertY;
        float dx, dy;                   // pixels, +y up
        // Changes from the starting yaw of 100 and pitch of 20. The long drags would turn 750
        // degrees but stop at the limits -10 and 60, which leaves changes of -30 and +40.
        float dyaw, dpitch;             // degrees
        bool pressAfterMotion = false;  // the button goes down in the motion's frame, after it
    } cases[] = {
        {"a 40 px drag right turns 15 degrees", true, false, false, 40.f, 0.f, 15.f, 0.f},
        {"dragging up looks up (the camera goes down)", true, false, false, 0.f, 20.f, 0.f, -7.5f},
        {"inverted: dragging up looks down", true, false, true, 0.f, 20.f, 0.f, 7.5f},
        {"no button, no turn", false, false, false, 40.f, 20.f, 0.f, 0.f},
        {"free mouse-look turns without a button", false, true, false, -40.f, 0.f, -15.f, 0.f},
        {"the way over the window before the press, in the press's frame, does not turn it", false, false,
         false, 400.f, -150.f, 0.f, 0.f, true},
        {"a long drag up stops at the lowest pitch", true, false, false, 0.f, 2000.f, 0.f, -10.f - 20.f},
        {"a long drag down stops at the highest pitch", true, false, false, 0.f, -2000.f, 0.f, 60.f - 20.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row sets all of these anew because one camera serves the whole table and the row
        // before has turned it.
        follow->yaw = 100.f;
        follow->pitch = 20.f;
        follow->mouseLook = c.mouseLook;
        follow->invertY = c.invertY;
        follow->minPitch = -10.f;
        follow->maxPitch = 60.f;
        // The button goes down a frame before the motion, so the drag counts from its first pixel.
        Input::FeedMouseButton(1, c.rightHeld);
        Step();
        Input::FeedMouseMotion(640.f + c.dx, 360.f + c.dy, c.dx, c.dy);
        // Press and motion now fall in the same frame, with the motion first. The camera must
        // ignore movement made before the button was down.
        if (c.pressAfterMotion) Input::FeedMouseButton(1, true);
        Step();
        // DeltaAngle gives the shortest turn, so the check holds even if the yaw wraps around at
        // 360.
        EXPECT_NEAR(Mathf::DeltaAngle(100.f, follow->yaw), c.dyaw, 1e-3f);
        EXPECT_NEAR(follow->pitch - 20.f, c.dpitch, 1e-3f);
        // Released and stepped so that the next row does not begin with the button still held.
        Input::FeedMouseButton(1, false);
        Step();
    }
}

}  // namespace
