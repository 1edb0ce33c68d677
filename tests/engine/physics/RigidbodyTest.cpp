/*
 * Steps single bodies and compares their position and velocity with values worked out from mass,
 * push and time. Code changes a body through its Rigidbody or its Transform, StepPhysics
 * simulates, and the result is read back from the same two places. Tests with exact expectations
 * switch gravity off or freeze an axis, so that one effect is measured at a time. Others follow a
 * body through its life: inactive at first, added to a static prop and removed again, or copied
 * from a prefab.
 */
#include "PhysicsFixture.h"

using namespace engine;

namespace enginetest {
namespace {

using RigidbodyTest = PhysicsTest;

// The expected height follows the stepwise sum, not the continuous formula: 9.81 * 0.0004 * 1275 =
// 5.003 m of fall, against 4.905 m for g t² / 2. The gap is far wider than the tolerance of 0.01.
TEST_F(RigidbodyTest, FreeFallFollowsGravityAndWritesTheTransform) {
    GameObject* ball = Ball("Ball", Vector3(0.f, 100.f, 0.f));
    StepPhysics(50);  // one second
    auto* rb = ball->GetComponent<Rigidbody>();
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.01f);
    // Semi-implicit Euler: y = y0 - g dt² n(n+1)/2.
    EXPECT_NEAR(ball->transform()->position().y, 100.f - 9.81f * kDt * kDt * 50 * 51 / 2, 0.01f);
    EXPECT_NEAR(ball->transform()->position().x, 0.f, 1e-5f);
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByMassAndStep) {
    struct Case {
        ForceMode mode;
        float expectedVx;  // after one step, mass 2, push 4
    } cases[] = {
        {ForceMode::Impulse, 2.f},
        {ForceMode::VelocityChange, 4.f},
        {ForceMode::Force, 4.f / 2.f * kDt},
        {ForceMode::Acceleration, 4.f * kDt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* ball = Ball("Ball", Vector3(0.f), 0.5f, 2.f);
        auto* rb = ball->GetComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->AddForce(Vector3(4.f, 0.f, 0.f), c.mode);
        StepPhysics(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f);
        StepPhysics(1);  // forces last one step only
        EXPECT_NEAR(rb->velocity().x, c.expectedVx, 1e-4f);
        // Every case puts its ball at the origin, so the old one has to be gone, one frame later,
        // before the next is created, or the two would collide.
        Destroy(ball);
        StepPhysics(1);
    }
}

// An impulse of 6 on a mass of 2 gives 3 m/s, which is 3 m in the 50 steps of one second.
TEST_F(RigidbodyTest, ImpulseCarriesTheBodyTheExpectedDistance) {
    GameObject* ball = Ball("Ball", Vector3(0.f), 0.5f, 2.f);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->AddForce(Vector3(0.f, 0.f, 6.f), ForceMode::Impulse);
    StepPhysics(50);
    EXPECT_NEAR(ball->transform()->position().z, 3.f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresGravityAndForcesButPushesDynamicOnes) {
    GameObject* pusher = Box("Pusher", Vector3(0.f, 0.5f, 0.f));
    auto* rb = pusher->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    GameObject* ball = Ball("Ball", Vector3(1.2f, 0.5f, 0.f));
    ball->GetComponent<Rigidbody>()->SetUseGravity(false);
    rb->AddForce(Vector3(0.f, 100.f, 0.f), ForceMode::Impulse);
    StepPhysics(50);
    EXPECT_EQ(pusher->transform()->position(), Vector3(0.f, 0.5f, 0.f));
    EXPECT_EQ(rb->velocity(), Vector3(0.f));
    // Moved in small amounts with a step after each, so the box has a speed of 0.05 / 0.02 = 2.5
    // m/s to pass on. Its front face goes from 0.5 to 1.75, which puts the centre of a ball of
    // radius 0.5 at 2.25 or beyond.
    for (int i = 0; i < 25; ++i) {
        pusher->transform()->Translate(Vector3(0.05f, 0.f, 0.f), true);
        StepPhysics(1);
    }
    // The kinematic box moved 1.25 m to the right and shoved the ball ahead of it.
    EXPECT_GT(ball->transform()->position().x, 2.2f);
    EXPECT_GT(ball->GetComponent<Rigidbody>()->velocity().x, 0.5f);
}

TEST_F(RigidbodyTest, BodyComesToRestOnTheGround) {
    Box("Ground", Vector3(0.f, -0.5f, 0.f), Vector3(20.f, 1.f, 20.f));
    GameObject* crate = Box("Crate", Vector3(0.f, 3.f, 0.f));
    crate->AddComponent<Rigidbody>();
    // The 2.5 m drop takes about 0.7 s; the rest of the 3 s lets the crate settle.
    StepPhysics(150);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate->GetComponent<Rigidbody>()->velocity().y, 0.f, 0.05f);
}

TEST_F(RigidbodyTest, PropBecomesPhysicalAndStaticAgain) {
    Box("Ground", Vector3(0.f, -0.5f, 0.f), Vector3(20.f, 1.f, 20.f));
    GameObject* prop = Box("Prop", Vector3(0.f, 0.5f, 0.f));
    StepPhysics(5);
    auto* collider = prop->GetComponent<BoxCollider>();
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);

    auto* rb = prop->AddComponent<Rigidbody>();
    // The collider must join the new body as soon as it is added, before any step has run.
    EXPECT_EQ(collider->attachedRigidbody(), rb);
    rb->AddForce(Vector3(0.f, 5.f, 2.f), ForceMode::VelocityChange);
    StepPhysics(10);
    Vector3 flying = prop->transform()->position();
    // Ten steps at 5 m/s less gravity raise the prop by about 1 - 0.22 m, from 0.5 to roughly
    // 1.28.
    EXPECT_GT(flying.y, 1.f);

    Destroy(rb);  // at the end of this frame
    StepPhysics(1);
    // Taken after the frame in which the body goes away, since the prop may still move during that
    // frame.
    Vector3 frozen = prop->transform()->position();
    StepPhysics(20);
    EXPECT_EQ(prop->transform()->position(), frozen);  // static again, hanging where it was
    EXPECT_EQ(collider->attachedRigidbody(), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(frozen + Vector3(0.f, 5.f, 0.f), Vec3::down, hit));
    EXPECT_EQ(hit.collider, collider);
}

// The body must take over the new position yet keep its velocity, so the step after the jump adds
// 1 * 0.02 m to 50.
TEST_F(RigidbodyTest, MovingTheTransformTeleportsADynamicBody) {
    GameObject* ball = Ball("Ball", Vector3(0.f));
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity(Vector3(1.f, 0.f, 0.f));
    StepPhysics(5);
    ball->transform()->SetPosition(Vector3(50.f, 0.f, 0.f));
    StepPhysics(1);
    EXPECT_NEAR(ball->transform()->position().x, 50.f + kDt, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1.f, 1e-5f);
}

// Gravity stays on, so the frozen y has to withstand both it and the upward push of 5. The free x
// axis still covers 1 m/s * 0.5 s = 0.5 m.
TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
    GameObject* ball = Ball("Ball", Vector3(0.f));
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    rb->AddForce(Vector3(1.f, 5.f, 0.f), ForceMode::VelocityChange);
    rb->AddTorque(Vector3(0.f, 0.f, 10.f), ForceMode::VelocityChange);
    StepPhysics(25);
    EXPECT_NEAR(ball->transform()->position().x, 0.5f, 1e-3f);
    EXPECT_EQ(ball->transform()->position().y, 0.f);
    EXPECT_NEAR(Quat::Angle(ball->transform()->rotation(), Quat::identity()), 0.f, 1e-3f);
}

// The ten inactive steps must not count: 50 steps at 2 m/s give 2 m, whereas all 60 would give
// 2.4.
TEST_F(RigidbodyTest, ValuesSetWhileInactiveApplyWhenTheObjectWakes) {
    GameObject* ball = Ball("Ball", Vector3(0.f));
    ball->SetActive(false);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity(Vector3(0.f, 0.f, 2.f));
    StepPhysics(10);
    EXPECT_EQ(ball->transform()->position(), Vector3(0.f));
    ball->SetActive(true);
    StepPhysics(50);
    EXPECT_NEAR(ball->transform()->position().z, 2.f, 1e-3f);
}

TEST_F(RigidbodyTest, InstantiatedCopiesAreSeparateBodies) {
    GameObject* prefab;
    {
        // Objects created while the scope is alive become templates. The block closes before the
        // copies are made, so those are ordinary scene objects.
        PrefabScope scope;
        prefab = GameObject::Create("Crate");
        prefab->AddComponent<BoxCollider>()->size = Vector3(0.5f);
        prefab->AddComponent<Rigidbody>()->SetMass(3.f);
    }
    StepPhysics(5);
    EXPECT_EQ(world().bodyCount(), 0);  // templates never take part
    GameObject* a = Instantiate(prefab, Vector3(0.f, 10.f, 0.f), Quat::identity());
    GameObject* b = Instantiate(prefab, Vector3(5.f, 20.f, 0.f), Quat::identity());
    // Changed on one copy only: a must go on falling while b stays exactly at 20, which shows that
    // they share no body state.
    b->GetComponent<Rigidbody>()->SetUseGravity(false);
    StepPhysics(25);
    EXPECT_EQ(world().bodyCount(), 2);
    EXPECT_EQ(a->GetComponent<Rigidbody>()->mass(), 3.f);
    EXPECT_LT(a->transform()->position().y, 9.f);  // half a second of falling: 1.2 m
    EXPECT_EQ(b->transform()->position().y, 20.f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(5.f, 30.f, 0.f), Vec3::down, hit));
    EXPECT_EQ(hit.collider->gameObject(), b);
    // The size of 0.5 set on the prefab must reach the copy, putting its top at 20 + 0.25.
    EXPECT_NEAR(hit.point.y, 20.25f, 1e-3f);
}

// The capsule is centred 1 m above the object's origin, and the centre of mass has to follow it
// there. At PI radians per second, 50 steps make half a turn, which carries the pivot from 1 m
// below that centre to 1 m above it, y = 2. Turning about the pivot instead would leave the
// transform at 0.
TEST_F(RigidbodyTest, OffsetColliderPutsTheCentreOfMassUnderTheShape) {
    GameObject* go = GameObject::Create("Animal");
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->center = Vector3(0.f, 1.f, 0.f);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    EXPECT_NEAR(rb->worldCenterOfMass().y, 1.f, 1e-4f);
    // Spinning about the centre of mass keeps the shape in place and turns the pivot around it.
    rb->SetAngularVelocity(Vector3(0.f, 0.f, Mathf::PI));
    StepPhysics(50);
    EXPECT_NEAR(rb->worldCenterOfMass().y, 1.f, 1e-3f);
    EXPECT_NEAR(go->transform()->position().y, 2.f, 0.02f);
}

}  // namespace
}  // namespace enginetest
