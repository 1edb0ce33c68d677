// Static colliders moved from code every step (walking animals): bodies still meet them, queries
// still find them where they are now, and colliders riding on a body follow it in the same step.
#include "PhysicsFixture.h"

using namespace engine;

namespace enginetest {
namespace {

using MovedStaticTest = PhysicsTest;

TEST_F(MovedStaticTest, BodyLandsOnAStaticSlabSlidUnderIt) {
    // Small moves stay inside the stretched box, big ones leave it and teleports jump.
    for (float stepLength : {0.05f, 0.7f, 6.f}) {
        SCOPED_TRACE(stepLength);
        GameObject* slab = Box("Slab", Vector3(-6.f, 0.f, 0.f), Vector3(2.f, 0.4f, 2.f));
        StepPhysics(10);
        GameObject* ball = Ball("Ball", Vector3(0.f, 3.f, 0.f), 0.25f);
        ball->GetComponent<Rigidbody>()->SetUseGravity(false);
        // From x = -6 to x = 0, a physics step after each move.
        for (float x = -6.f; x < 0.f; x += stepLength) {
            slab->transform()->SetPosition(Vector3(std::min(x + stepLength, 0.f), 0.f, 0.f));
            StepPhysics(1);
        }
        ball->GetComponent<Rigidbody>()->SetUseGravity(true);
        StepPhysics(100);
        EXPECT_NEAR(ball->transform()->position().y, 0.2f + 0.25f, 0.05f);
        Destroy(ball);
        Destroy(slab);
        StepPhysics(1);
    }
}

TEST_F(MovedStaticTest, StaticSlabPushedIntoARestingBodyIsMetWhenTheBodyWakes) {
    Box("Ground", Vector3(0.f, -0.5f, 0.f), Vector3(40.f, 1.f, 40.f));
    GameObject* ball = Ball("Ball", Vector3(0.f, 0.25f, 0.f), 0.25f);
    auto* rb = ball->GetComponent<Rigidbody>();
    StepPhysics(200);
    ASSERT_TRUE(rb->IsSleeping());
    // A wall slid next to the sleeping ball, then the ball rolled into it.
    GameObject* wall = Box("Wall", Vector3(-6.f, 1.f, 0.f), Vector3(0.2f, 2.f, 2.f));
    StepPhysics(10);
    for (float x = -6.f; x < 0.6f; x += 0.1f) {
        wall->transform()->SetPosition(Vector3(x, 1.f, 0.f));
        StepPhysics(1);
    }
    rb->WakeUp();
    rb->SetVelocity(Vector3(3.f, 0.f, 0.f));
    StepPhysics(50);
    EXPECT_LT(ball->transform()->position().x, 0.6f - 0.1f - 0.25f + 0.05f);
}

TEST_F(MovedStaticTest, QueriesFindAMovingStaticColliderOnlyWhereItIsNow) {
    GameObject* crate = Box("Crate", Vector3(0.f));
    GameObject* sensor = Box("Sensor", Vector3(0.f, 0.f, 4.f), Vector3(1.f), true);
    StepPhysics(10);
    for (int i = 1; i <= 60; ++i) {
        crate->transform()->SetPosition(Vector3(0.1f * i, 0.f, 0.f));
        sensor->transform()->SetPosition(Vector3(0.1f * i, 0.f, 4.f));
        StepPhysics(1);
    }
    EXPECT_TRUE(Physics::Raycast(Vector3(6.f, 10.f, 0.f), Vec3::down));
    EXPECT_FALSE(Physics::Raycast(Vector3(0.f, 10.f, 0.f), Vec3::down));
    EXPECT_EQ(Physics::OverlapSphere(Vector3(6.f, 0.f, 4.f), 0.2f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0.f, 0.f, 4.f), 0.2f).empty());
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(6.f, 0.f, -5.f), 0.2f, Vec3::forward, hit, 20.f));
    EXPECT_EQ(hit.collider->gameObject(), crate);
}

TEST_F(MovedStaticTest, TriggerOnABodyFollowsItInTheSameStepAfterTheBodyCameAndWent) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition(Vector3(0.f, 50.f, 0.f));
    auto* reach = ball->AddComponent<SphereCollider>();
    reach->isTrigger = true;
    StepPhysics(1);
    auto* rb = ball->AddComponent<Rigidbody>();  // the trigger now rides on the body
    StepPhysics(50);
    EXPECT_LT(ball->transform()->position().y, 46.f);
    EXPECT_NEAR(reach->bounds().center.y, ball->transform()->position().y, 1e-4f);
    Destroy(rb);
    StepPhysics(1);
    const float y = ball->transform()->position().y;
    ball->transform()->SetPosition(Vector3(0.f, y - 5.f, 0.f));
    StepPhysics(1);
    EXPECT_NEAR(reach->bounds().center.y, y - 5.f, 1e-4f);
}

}  // namespace
}  // namespace enginetest
