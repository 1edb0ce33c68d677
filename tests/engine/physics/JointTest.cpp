/*
 * Runs bodies tied by fixed, hinge and spring joints through fixed physics steps and compares
 * where they end up with hand-worked values. The joint sits on one object and names the other body
 * through connectedBody; left unset, it ties its object to a point in the world. Joint fields are
 * filled in after AddComponent and before the first StepPhysics, so a joint has to take its
 * settings when it is stepped rather than when it is added. The last two tests cover a partner
 * that is inactive for a while and an owner with no Rigidbody.
 */
#include "PhysicsFixture.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SpringJoint.h"

using namespace engine;

namespace enginetest {
namespace {

using JointTest = PhysicsTest;

// The impulse acts on A alone, so B's z can only grow through the joint. One second of free fall
// takes both from y 10 to about 5, well under the limit of 8. The anchor is A's origin, which seen
// from B at x = 2 lies at 0 - 2 = -2.
TEST_F(JointTest, FixedJointKeepsTwoBodiesTogether) {
    GameObject* a = Ball("A", Vector3(0.f, 10.f, 0.f));
    GameObject* b = Ball("B", Vector3(2.f, 10.f, 0.f));
    auto* joint = a->AddComponent<FixedJoint>();
    joint->connectedBody = b->GetComponent<Rigidbody>();
    a->GetComponent<Rigidbody>()->AddForce(Vector3(0.f, 0.f, 5.f), ForceMode::Impulse);
    StepPhysics(50);
    Vector3 pa = a->transform()->position(), pb = b->transform()->position();
    EXPECT_NEAR(Vec3::Distance(pa, pb), 2.f, 0.02f);
    EXPECT_LT(pa.y, 8.f);                                // they fell together
    EXPECT_GT(pb.z, 1.f);                                // the push moved both
    EXPECT_NEAR(joint->connectedAnchor.x, -2.f, 1e-4f);  // worked out in B's space
}

// The pivot is 5 + 2 = 7 on the y axis, so the lamp must stay 2 m from (0, 7, 0) throughout. A 3
// m/s start lifts it about 3² / (2 * 9.81) = 0.46 m, a swing of roughly 1.27 m to either side.
TEST_F(JointTest, JointWithoutConnectedBodyHoldsToTheWorld) {
    GameObject* lamp = Ball("Lamp", Vector3(0.f, 5.f, 0.f));
    auto* hinge = lamp->AddComponent<HingeJoint>();
    hinge->anchor = Vector3(0.f, 2.f, 0.f);  // hangs from a point 2 m above its centre
    hinge->axis = Vector3(0.f, 0.f, 1.f);
    lamp->GetComponent<Rigidbody>()->AddForce(Vector3(3.f, 0.f, 0.f), ForceMode::VelocityChange);
    float lowest = 1e9f, highest = -1e9f;
    // One step at a time, so the distance and the plane are checked along the whole swing and not
    // just at its end. The 100 steps are 2 s, enough to pass the far side once and come back
    // through the middle to the other.
    for (int i = 0; i < 100; ++i) {
        StepPhysics(1);
        Vector3 p = lamp->transform()->position();
        EXPECT_NEAR(Vec3::Distance(p, Vector3(0.f, 7.f, 0.f)), 2.f, 0.05f);
        EXPECT_NEAR(p.z, 0.f, 0.01f);  // swings in the hinge's plane only
        lowest = std::min(lowest, p.x);
        highest = std::max(highest, p.x);
    }
    EXPECT_LT(lowest, -0.5f);
    EXPECT_GT(highest, 0.5f);
}

TEST_F(JointTest, SpringPullsABalloonBackToItsString) {
    Physics::gravity = Vector3(0.f, 2.f, 0.f);  // a balloon rises
    GameObject* post = Box("Post", Vector3(0.f));
    // Kinematic, so neither the upward gravity nor the pull of the spring moves the post.
    post->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* balloon = Ball("Balloon", Vector3(0.f, 1.f, 0.f), 0.3f, 0.1f);
    auto* spring = balloon->AddComponent<SpringJoint>();
    spring->connectedBody = post->GetComponent<Rigidbody>();
    // Must be off, or the anchor set on the next line would be replaced by a computed one.
    spring->autoConfigureConnectedAnchor = false;
    spring->connectedAnchor = Vector3(0.f, 0.5f, 0.f);
    spring->maxDistance = 2.f;
    // Damper and drag take the bounce out, so that the balloon has settled by the time its height
    // is read.
    spring->damper = 1.f;
    balloon->GetComponent<Rigidbody>()->SetDrag(1.f);
    StepPhysics(300);
    Vector3 p = balloon->transform()->position();
    // Rises until the string is just over 2 m long: stretch = m g / k.
    EXPECT_NEAR(p.y, 0.5f + 2.f + 0.1f * 2.f / 10.f, 0.05f);

    // Moving the post drags the balloon along.
    post->transform()->SetPosition(Vector3(5.f, 0.f, 0.f));
    StepPhysics(400);
    EXPECT_NEAR(balloon->transform()->position().x, 5.f, 0.2f);
}

// The puller is inactive when the joint is made, so the first five steps run with nothing to hold
// on to. Once it is active the joint must pull the cart from 1 m to the configured 1.5 m behind
// it.
TEST_F(JointTest, JointWaitsForItsBodiesAndLetsGoWhenOneLeaves) {
    GameObject* cart = Ball("Cart", Vector3(0.f, 0.f, -1.f));
    cart->GetComponent<Rigidbody>()->SetUseGravity(false);
    GameObject* puller = Ball("Puller", Vector3(0.f, 0.f, 0.f));
    puller->GetComponent<Rigidbody>()->SetUseGravity(false);
    puller->SetActive(false);
    auto* joint = cart->AddComponent<FixedJoint>();
    joint->connectedBody = puller->GetComponent<Rigidbody>();
    joint->autoConfigureConnectedAnchor = false;
    joint->connectedAnchor = Vector3(0.f, 0.f, -1.5f);  // the cart hangs 1.5 m behind
    StepPhysics(5);
    puller->SetActive(true);
    puller->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.f, 0.f, 2.f));
    StepPhysics(50);
    EXPECT_NEAR(puller->transform()->position().z - cart->transform()->position().z, 1.5f, 0.03f);

    puller->SetActive(false);  // the cart coasts on alone
    // Position and speed are read after the puller has left and before the next step, so the
    // prediction covers just the 10 * 0.02 = 0.2 s of coasting.
    float z = cart->transform()->position().z;
    float vz = cart->GetComponent<Rigidbody>()->velocity().z;
    StepPhysics(10);
    EXPECT_NEAR(cart->transform()->position().z, z + vz * 10 * kDt, 0.01f);
}

TEST_F(JointTest, JointOnAnObjectWithoutABodyLogsAnError) {
    LogCapture log;
    GameObject* go = Box("Loose", Vector3(0.f));
    go->AddComponent<FixedJoint>();
    StepPhysics(3);
    // Three steps but one error: the complaint must not be repeated on every step.
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(log.Contains("Loose"));
}

}  // namespace
}  // namespace enginetest
