/*
 * Puts trigger volumes and ordinary colliders into a physics world, moves, resizes, disables or
 * destroys them, and checks which enter and exit callbacks come out. Nothing is reported at the
 * moment of a change, so the tests change the scene, call StepPhysics and then read the results.
 * TriggerLog keeps the callbacks as text such as "enter Mover", in order of arrival, so comparing
 * whole vectors also checks order and duplicates. Where silence is expected, the world's count of
 * live trigger pairs shows that the pair really was dropped.
 */
#include "PhysicsFixture.h"

using namespace engine;

namespace enginetest {
namespace {

class TriggerTest : public PhysicsTest {
protected:
    // A 4 m trigger cube at the origin with a recorder on it.
    TriggerLog* Volume() {
        // The cube is centred, so it reaches from -2 to 2 on each axis; the positions in the tests
        // are chosen against those faces.
        GameObject* v = Box("Volume", Vector3(0.f), Vector3(4.f), true);
        return v->AddComponent<TriggerLog>();
    }
};

TEST_F(TriggerTest, StaticColliderMovedThroughVolumeEntersOnceAndExitsOnce) {
    TriggerLog* volume = Volume();
    GameObject* mover = Box("Mover", Vector3(10.f, 0.f, 0.f));
    auto* moverLog = mover->AddComponent<TriggerLog>();

    StepPhysics(3);
    EXPECT_TRUE(volume->lines.empty());
    // A jump, not a sweep: x = 1 lies inside the faces at -2 and 2, while the start at 10 and the
    // later -10 lie well outside.
    mover->transform()->SetPosition(Vector3(1.f, 0.f, 0.f));
    StepPhysics(1);
    EXPECT_EQ(volume->lines, std::vector<std::string>{"enter Mover"});
    EXPECT_EQ(moverLog->lines, std::vector<std::string>{"enter Volume"});
    StepPhysics(5);  // staying inside reports nothing more
    EXPECT_EQ(volume->lines.size(), 1u);
    mover->transform()->SetPosition(Vector3(-10.f, 0.f, 0.f));
    StepPhysics(1);
    EXPECT_EQ(volume->lines, (std::vector<std::string>{"enter Mover", "exit Mover"}));
    EXPECT_EQ(moverLog->lines, (std::vector<std::string>{"enter Volume", "exit Volume"}));
}

TEST_F(TriggerTest, FallingBodyWithTwoCollidersCountsTwiceAndReportsToBodyObject) {
    TriggerLog* volume = Volume();
    GameObject* body = Ball("Body", Vector3(0.f, 6.f, 0.f), 0.25f);
    GameObject* part = GameObject::Create("Part");
    part->transform()->SetParent(body->transform());
    // One metre to the side still leaves the part within the volume's half width: 1 + 0.25 = 1.25,
    // under 2. Both spheres therefore pass through on the way down.
    part->transform()->SetLocalPosition(Vector3(1.f, 0.f, 0.f));
    part->AddComponent<SphereCollider>()->radius = 0.25f;
    auto* bodyLog = body->AddComponent<TriggerLog>();

    StepPhysics(90);  // falls through the volume and out below it
    // The volume is told the name of the collider's own object, so the two spheres show up
    // separately although they share a body.
    EXPECT_EQ(volume->Count("enter Body"), 1);
    EXPECT_EQ(volume->Count("enter Part"), 1);
    EXPECT_EQ(volume->Count("exit Body"), 1);
    EXPECT_EQ(volume->Count("exit Part"), 1);
    // The child collider's callbacks also go to the object carrying the Rigidbody.
    EXPECT_EQ(bodyLog->Count("enter Volume"), 2);
    // One callback for the body's own sphere plus one for the child's makes 2 on the body object.
    EXPECT_EQ(bodyLog->Count("exit Volume"), 2);
    EXPECT_LT(body->transform()->position().y, -3.f);
}

TEST_F(TriggerTest, CollidersOfOneBodyNeverTriggerEachOther) {
    GameObject* animal = Ball("Animal", Vector3(0.f, 5.f, 0.f));
    // Without gravity the pair stays at y = 5, level with the prey, and moves only when the test
    // moves it.
    animal->GetComponent<Rigidbody>()->SetUseGravity(false);
    // The box spans z from -0.2 to 0.8 and so contains the ball's centre at z = 0. The two overlap
    // from the first step, which makes the empty log below a real check.
    GameObject* bite = Box("Bite", Vector3(0.f, 5.f, 0.3f), Vector3(1.f), true);
    bite->transform()->SetParent(animal->transform());
    auto* biteLog = bite->AddComponent<TriggerLog>();
    GameObject* prey = Box("Prey", Vector3(0.f, 5.f, 20.f));

    StepPhysics(3);
    EXPECT_TRUE(biteLog->lines.empty());
    EXPECT_EQ(bite->GetComponent<BoxCollider>()->attachedRigidbody(), animal->GetComponent<Rigidbody>());
    // The trigger rides with its body: moving the body into the prey reports the prey.
    animal->transform()->SetPosition(Vector3(0.f, 5.f, 19.5f));
    StepPhysics(1);
    EXPECT_EQ(biteLog->lines, std::vector<std::string>{"enter Prey"});
    (void)prey;
}

TEST_F(TriggerTest, DestroyedInsideSendsNothingAndReentryEntersAgain) {
    TriggerLog* volume = Volume();
    GameObject* a = Box("A", Vector3(0.f));
    GameObject* b = Box("B", Vector3(0.5f, 0.f, 0.f));
    StepPhysics(1);
    ASSERT_EQ(volume->lines, (std::vector<std::string>{"enter A", "enter B"}));

    Destroy(a);
    StepPhysics(3);
    EXPECT_EQ(volume->lines.size(), 2u);  // no exit for the destroyed one
    // One pair is left, the volume with B. A and B also overlapped each other, but neither is a
    // trigger, so that never counted as a pair.
    EXPECT_EQ(world().triggerPairCount(), 1);

    // Deactivated inside: silent; active again inside: a fresh enter.
    b->SetActive(false);
    StepPhysics(2);
    EXPECT_EQ(volume->lines.size(), 2u);
    EXPECT_EQ(world().triggerPairCount(), 0);
    b->SetActive(true);
    StepPhysics(1);
    EXPECT_EQ(volume->lines.back(), "enter B");
    // Two enters and no exit is the expected history: a deactivated collider is forgotten, not
    // reported as leaving. Handlers that count occupants can't rely on a matching exit.
    EXPECT_EQ(volume->Count("enter B"), 2);
    EXPECT_EQ(volume->Count("exit B"), 0);
}

TEST_F(TriggerTest, VolumeDisabledWhileOccupiedThenEnabledReportsEnterAgain) {
    TriggerLog* volume = Volume();
    GameObject* a = Box("A", Vector3(0.f));
    auto* aLog = a->AddComponent<TriggerLog>();
    StepPhysics(1);
    // Disabling the collider drops the pair without an exit, just as deactivating the occupant
    // does. That is why A's log ends up with two enters in a row.
    volume->GetComponent<BoxCollider>()->SetEnabled(false);
    StepPhysics(2);
    EXPECT_EQ(aLog->lines, std::vector<std::string>{"enter Volume"});
    volume->GetComponent<BoxCollider>()->SetEnabled(true);
    StepPhysics(1);
    EXPECT_EQ(aLog->lines, (std::vector<std::string>{"enter Volume", "enter Volume"}));
}

// Switches the entering object off from inside the callback.
class Deactivator : public Behaviour {
public:
    int calls = 0;
    void OnTriggerEnter(Collider& other) override {
        ++calls;
        // This runs while callbacks are still being handed out, so the world has to cope with a
        // collider vanishing between the two sides of one pair.
        other.gameObject()->SetActive(false);
    }
};

TEST_F(TriggerTest, HandlerDeactivatingTheOtherSideStopsItsCallbacks) {
    GameObject* volume = Box("Volume", Vector3(0.f), Vector3(4.f), true);
    auto* killer = volume->AddComponent<Deactivator>();
    GameObject* a = Box("A", Vector3(0.f));
    auto* aLog = a->AddComponent<TriggerLog>();
    GameObject* b = Box("B", Vector3(0.5f, 0.f, 0.f));
    StepPhysics(1);
    // One call for A and one for B. Switching A off in the first call must not swallow the enter
    // that B's pair still has to send.
    EXPECT_EQ(killer->calls, 2);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(aLog->lines.empty());  // switched off before its own side was told
    StepPhysics(2);
    EXPECT_EQ(killer->calls, 2);
    EXPECT_EQ(world().triggerPairCount(), 0);
}

TEST_F(TriggerTest, UnmovedNeighbourIsReportedWhenItGrowsIntoTheVolume) {
    TriggerLog* volume = Volume();
    GameObject* post = Box("Post", Vector3(4.f, 0.f, 0.f));
    StepPhysics(3);
    EXPECT_TRUE(volume->lines.empty());
    // Only the shape changes here, not the transform, so the world must notice resized colliders
    // as well as moved ones.
    post->GetComponent<BoxCollider>()->size = Vector3(6.f, 1.f, 1.f);  // reaches x = 1 now
    StepPhysics(1);
    EXPECT_EQ(volume->lines, std::vector<std::string>{"enter Post"});
    // At 1 m the post spans x from 3.5 to 4.5 again, clear of the volume's face at 2.
    post->GetComponent<BoxCollider>()->size = Vector3(1.f);
    StepPhysics(1);
    EXPECT_EQ(volume->lines, (std::vector<std::string>{"enter Post", "exit Post"}));
}

TEST_F(TriggerTest, DisabledBehavioursStillHearTheirObjectsTriggers) {
    TriggerLog* volume = Volume();
    // This switches off the recording behaviour, not the collider, so the volume still detects
    // overlaps and the callback still arrives.
    volume->SetEnabled(false);
    Box("A", Vector3(0.f));
    StepPhysics(1);
    EXPECT_EQ(volume->lines, std::vector<std::string>{"enter A"});
}

TEST_F(TriggerTest, TriggerRestingOnStaticGroundCountsIt) {
    // Any trigger overlapping any other collider counts, static ones included.
    TriggerLog* volume = Volume();
    // The ground is 2 m thick around y = -2.5, so its top is at -1.5, half a metre above the
    // volume's bottom face at -2.
    Box("Ground", Vector3(0.f, -2.5f, 0.f), Vector3(20.f, 2.f, 20.f));
    StepPhysics(1);
    EXPECT_EQ(volume->lines, std::vector<std::string>{"enter Ground"});
}

}  // namespace
}  // namespace enginetest
