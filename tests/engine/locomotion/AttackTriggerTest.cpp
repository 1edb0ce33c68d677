/*
 * Checks the link between an attack and its hit volume: a request on the controller picks one of
 * four attacks, the animator plays it, and the volume of the same number is live for part of that
 * time. The fixture's volumes record the names they touch, and AttackStarted tells a test which
 * attack was picked. As the pick is random, tests go by the reported number or watch all four
 * volumes.
 */
#include "LocomotionFixture.h"

using namespace engine;

namespace enginetest {
namespace {

class AttackTriggerTest : public LocomotionTest {
protected:
    void SetUp() override {
        FlatGround();
        fox = Animal();
        fox->AttackStarted.Add([this](int k) { started.push_back(k); });
        dummy = GameObject::Create("Dummy");
        // The dummy covers z 0.7 to 1.1 and the volumes 0.45 to 0.95, so they overlap by 0.25 m.
        // The fox's capsule ends at 0.3 and doesn't touch it.
        dummy->transform()->SetPosition(Vector3(0.f, 0.5f, 0.9f));
        dummy->AddComponent<BoxCollider>()->size = Vector3(0.4f);
        StepPhysics(3);
    }
    AnimalController* fox = nullptr;
    GameObject* dummy = nullptr;
    std::vector<int> started;
};

TEST_F(AttackTriggerTest, VolumesAreOffUntilAnAttack) {
    for (int i = 1; i <= 4; ++i) {
        ASSERT_NE(Volume(fox, i), nullptr);
        EXPECT_FALSE(Volume(fox, i)->triggerActive());
        EXPECT_FALSE(Volume(fox, i)->collider()->enabled());
        EXPECT_TRUE(Volume(fox, i)->touched.empty());
        EXPECT_EQ(Volume(fox, i)->animal(), fox);
    }
    // Volumes are numbered from 1 to 4; a number without a volume gives null.
    EXPECT_EQ(fox->attackTrigger(5), nullptr);
}

TEST_F(AttackTriggerTest, EachAttackSwitchesItsVolumeOnForItsWindowAndHitsOnce) {
    const float lengths[] = {0.6f, 0.6f, 0.7f, 0.8f};
    std::vector<int> seen;
    // Eight rounds give the random pick a chance to show more than one kind, which the last check
    // asks for.
    for (int round = 0; round < 8; ++round) {
        started.clear();
        fox->Attack1 = true;
        StepPhysics(1);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_FALSE(fox->Attack1);  // taken
        const int k = started[0];
        seen.push_back(k);
        CountingAttackTrigger* v = Volume(fox, k);
        // The same attack may have come up in an earlier round, and its old hit would still be
        // listed.
        v->touched.clear();
        int onSteps = 0;
        bool sawAttack = false;
        // 1.2 s, enough for the longest attack of 0.8 s to end and fade back to standing.
        for (int i = 0; i < 60; ++i) {
            StepPhysics(1);
            sawAttack |= fox->InAttackState();
            for (int j = 1; j <= 4; ++j) {
                if (j != k) {
                    ASSERT_FALSE(Volume(fox, j)->triggerActive()) << "volume " << j << " in attack " << k;
                }
            }
            if (v->triggerActive()) {
                // Counts steps to measure the window: for attack 4 it is 0.3 * 0.8 = 0.24 s, or 12
                // steps, give or take two.
                ++onSteps;
                EXPECT_TRUE(fox->InAttackState());
                AnimatorStateInfo info = fox->animator()->GetCurrentAnimatorStateInfo(0);
                EXPECT_GE(info.normalizedTime, 0.2f - 0.05f);
                EXPECT_LE(info.normalizedTime, 0.5f);
            }
        }
        EXPECT_TRUE(sawAttack);
        EXPECT_FALSE(fox->InAttackState());  // back to standing
        EXPECT_FALSE(v->triggerActive());
        EXPECT_FALSE(v->gameObject()->activeSelf());
        // On for 0.2..0.5 of the attack.
        EXPECT_NEAR(onSteps * kDt, 0.3f * lengths[k - 1], 2 * kDt) << "attack " << k;
        // One entry only, although the two boxes overlap for the whole window: a target counts
        // once per attack.
        EXPECT_EQ(v->touched, std::vector<std::string>{"Dummy"}) << "attack " << k;
    }
    std::sort(seen.begin(), seen.end());
    // unique drops only equal neighbours, hence the sort before it.
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 1);  // more than one kind used
}

TEST_F(AttackTriggerTest, HeldAttackRepeatsAndASingleRequestAttacksOnce) {
    for (int i = 0; i < 100; ++i) {
        fox->Attack1 = true;
        StepPhysics(1);
    }
    EXPECT_GE(started.size(), 2u);
    // The shortest attack takes 0.6 s, so within 2 s they can start at 0, 0.6, 1.2 and 1.8 s at
    // the most.
    EXPECT_LE(started.size(), 4u);  // at most one attack at a time
    fox->Attack1 = false;
    // Lets the running attack finish before the list is cleared.
    Seconds(1.f);
    started.clear();
    fox->Attack1 = true;  // switched on once, as a companion does
    Seconds(3.f);
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(AttackTriggerTest, NoAttackInTheAir) {
    fox->Jump = true;
    StepPhysics(1);
    fox->Jump = false;
    fox->Attack1 = true;
    StepPhysics(10);
    // The request is held back in the air but not thrown away.
    EXPECT_TRUE(started.empty());
    Seconds(1.5f);  // landed: the request is still on and goes now
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(AttackTriggerTest, OwnCollidersAreNeverTargets) {
    // With the dummy gone, a recorded name could only come from the fox itself or from the ground.
    Destroy(dummy);
    StepPhysics(1);
    for (int i = 0; i < 100; ++i) {
        fox->Attack1 = true;
        StepPhysics(1);
    }
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(Volume(fox, i)->touched.empty()) << i;
}

TEST_F(AttackTriggerTest, TargetTouchedEventCarriesTheCollider) {
    std::vector<std::string> hits;
    for (int i = 1; i <= 4; ++i)
        Volume(fox, i)->TargetTouched.Add([&](Collider& c) { hits.push_back(c.gameObject()->name); });
    fox->Attack1 = true;
    Seconds(1.f);
    // All four volumes report into the same list, so a single entry also shows that no second
    // volume joined in.
    EXPECT_EQ(hits, std::vector<std::string>{"Dummy"});
}

}  // namespace
}  // namespace enginetest
