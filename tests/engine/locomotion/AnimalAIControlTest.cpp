/*
 * Checks that an animal can be led to a target by navigation, judging the way its body takes as
 * well as where it ends up. A test hands a target transform to the AI control and then only steps
 * the physics; the fox walks while the agent's own position updates stay off. SetUp must finish
 * the ground, the wall and the mesh before the fox exists, because the mesh is built from what the
 * scene holds at that moment.
 */
#include "LocomotionFixture.h"
#include "engine/locomotion/AnimalAIControl.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

using namespace engine;

namespace enginetest {
namespace {

// A 40 x 40 m field with a wall across the middle (x = 0, z from -12 to 12), its navigation
// mesh, a fox led by the AI control through an agent on a child object, and a target.
class AnimalAIControlTest : public LocomotionTest {
protected:
    void SetUp() override {
        auto* ground = GameObject::Create("Field");
        ground->transform()->SetPosition(Vector3(-20.f, 0.f, -20.f));
        // 41 samples 1 m apart make 40 cells, so the field starting at -20 ends at +20 on both
        // axes.
        ground->AddComponent<TerrainCollider>()->SetHeights(41, 41, Vector2(1.f),
                                                            std::vector<float>(41 * 41, 0.f));
        auto* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition(Vector3(0.f, 1.f, 0.f));
        wall->AddComponent<BoxCollider>()->size = Vector3(1.f, 2.f, 24.f);
        NavMeshBuildSettings settings;
        settings.agentRadius = 0.4f;
        NavMeshBuildReport report = NavMesh::Build(settings, NavMesh::CollectSources());
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // with the pointers below still null.
        ASSERT_TRUE(report.ok) << report.error;

        target = GameObject::Create("Target")->transform();
        fox = Animal(Vector3(-8.f, kHover, 0.f));
        auto* agentObject = GameObject::Create("Agent");
        agentObject->transform()->SetParent(fox->transform(), false);
        agent = agentObject->AddComponent<NavMeshAgent>();
        agent->radius = 0.3f;
        agent->stoppingDistance = 1.5f;
        ai = fox->gameObject()->AddComponent<AnimalAIControl>();
    }
    // Measured to the first target only; a test that switches targets has to work out its own
    // distance.
    float Gap() const { return Vec3::Distance(Pos(fox), target->position()); }

    Transform* target = nullptr;
    AnimalController* fox = nullptr;
    NavMeshAgent* agent = nullptr;
    AnimalAIControl* ai = nullptr;
};

TEST_F(AnimalAIControlTest, GoesRoundTheWallToItsTargetAndStops) {
    target->SetPosition(Vector3(8.f, 0.f, 0.f));
    ai->SetTarget(target);
    float widest = 0.f;
    bool sprinted = false;
    // Stops at arrival, or after 1000 steps (20 s) so that a lost animal fails the test instead of
    // hanging it.
    for (int i = 0; i < 1000 && !ai->targetReached(); ++i) {
        StepPhysics(1);
        widest = std::max(widest, std::fabs(Pos(fox).z));
        sprinted |= fox->sprinting();
        // 0.8 m is half the wall's thickness (0.5) plus the capsule's radius (0.3): any closer to
        // x = 0 and the body would be inside the wall. Checked in every step, since the end
        // position can't tell which way it came.
        ASSERT_FALSE(std::fabs(Pos(fox).x) < 0.8f && std::fabs(Pos(fox).z) < 12.f) << "through the wall";
    }
    ASSERT_TRUE(ai->targetReached());
    EXPECT_GT(widest, 12.f);  // round the end of the wall
    EXPECT_TRUE(sprinted);    // far away at first
    EXPECT_LT(Gap(), agent->stoppingDistance + 0.6f);
    EXPECT_FALSE(agent->updatePosition);
    Seconds(1.f);  // comes to rest and stays
    Vector3 rest = Pos(fox);
    Seconds(1.f);
    EXPECT_LT(Vec3::Distance(Pos(fox), rest), 0.01f);
    EXPECT_TRUE(fox->animator()->GetBool("Stand"));
    EXPECT_FALSE(fox->sprinting());
    EXPECT_LT(Vec3::Distance(agent->nextPosition(), Pos(fox)), 0.3f);  // the agent stays with the animal
}

TEST_F(AnimalAIControlTest, FollowsAMovingTarget) {
    // At z = -16 the straight line to the target passes south of the wall's end at -12, so the
    // first approach needs no detour.
    fox->transform()->SetPosition(Vector3(-10.f, kHover, -16.f));
    target->SetPosition(Vector3(10.f, 0.f, -16.f));
    ai->SetTarget(target);
    Seconds(8.f);  // catches up
    EXPECT_LT(Gap(), agent->stoppingDistance + 0.6f);
    // The target walks north behind the wall at 2 m/s for 14 s.
    for (int i = 0; i < 700; ++i) {
        target->SetPosition(target->position() + Vector3(0.f, 0.f, 2.f * kDt));
        StepPhysics(1);
        // The first two seconds are left out, while the animal gets going again from its rest.
        if (i > 100) {
            ASSERT_LT(Gap(), 4.f) << "step " << i;
            ASSERT_GT(Pos(fox).x, 0.5f) << "stayed on the target's side";
        }
    }
    Seconds(3.f);
    EXPECT_TRUE(ai->targetReached());
    EXPECT_LT(Gap(), agent->stoppingDistance + 0.6f);
    EXPECT_GT(Pos(fox).z, 8.f);
}

TEST_F(AnimalAIControlTest, NewTargetRedirectsAtOnce) {
    target->SetPosition(Vector3(-8.f, 0.f, -10.f));
    ai->SetTarget(target);
    Seconds(4.f);
    ASSERT_TRUE(ai->targetReached());
    auto* other = GameObject::Create("Other")->transform();
    other->SetPosition(Vector3(-8.f, 0.f, 8.f));
    ai->SetTarget(other);
    // Read before any step has run, so SetTarget itself has to drop the old arrival.
    EXPECT_FALSE(ai->targetReached());
    Seconds(8.f);
    EXPECT_TRUE(ai->targetReached());
    EXPECT_LT(Vec3::Distance(Pos(fox), other->position()), agent->stoppingDistance + 0.6f);
}

TEST_F(AnimalAIControlTest, DeadStoppedOrSwitchedOffItStops) {
    // 15 m away, because an animal that had arrived would stand still by itself and the checks
    // below would prove nothing.
    target->SetPosition(Vector3(-8.f, 0.f, 15.f));
    ai->SetTarget(target);
    Seconds(1.f);
    Vector3 at;
    // The first second lets the animal run out, the next one measures. The resting place stays in
    // the outer variable, and the restart checks measure from there.
    auto standsStill = [&] {
        Seconds(1.f);
        at = Pos(fox);
        Seconds(1.f);
        return Vec3::Distance(Pos(fox), at) < 0.01f;
    };
    ai->SetEnabled(false);
    EXPECT_TRUE(standsStill());
    ai->SetEnabled(true);
    Seconds(1.f);
    EXPECT_GT(Vec3::Distance(Pos(fox), at), 1.f);
    agent->Stop();
    EXPECT_TRUE(standsStill());
    agent->Resume();
    Seconds(1.f);
    EXPECT_GT(Vec3::Distance(Pos(fox), at), 1.f);
    // Comes last because a dead animal can't be set going again for another check.
    fox->life = 0.f;
    EXPECT_TRUE(standsStill());
}

}  // namespace
}  // namespace enginetest
