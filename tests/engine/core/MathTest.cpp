/*
 * Pins the conventions of the math types: which way positive angles turn, how local and world
 * poses combine, how paths and sibling order work, and which ends of a random range are included.
 * Vectors are compared through ExpectVec with a tolerance, rotations by the angle between them.
 * The transform cases need the engine fixture, because they create real objects.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each component. A failure is reported at these lines
// and not at the caller's.
void ExpectVec(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Math, EulerAnglesRoundTripAndYawTurnsForwardToRight) {
    ExpectVec(Quat::Euler(0, 90, 0) * Vec3::forward, Vec3::right);
    ExpectVec(Quat::Euler(90, 0, 0) * Vec3::forward, Vec3::down);
    struct Case {
        Vector3 e;
    } cases[] = {{{10, 20, 30}}, {{0, 270, 0}}, {{350, 45, 5}}, {{80, 100, 200}}};
    for (auto& c : cases) {
        Quaternion q = Quat::Euler(c.e);
        Quaternion back = Quat::Euler(Quat::ToEuler(q));
        // Several sets of Euler angles describe the same rotation, so the test compares the
        // rotations and not the numbers that went in.
        EXPECT_LT(Quat::Angle(q, back), 0.01f) << c.e.x << "," << c.e.y << "," << c.e.z;
    }
    // Negative angles come back as their positive equivalent, here 360 - 90 = 270.
    ExpectVec(Quat::ToEuler(Quat::Euler(0, -90, 0)), {0, 270, 0}, 1e-3f);
}

using TransformTest = enginetest::EngineTest;

TEST_F(TransformTest, WorldAndLocalFollowTheParent) {
    auto* p = GameObject::Create("p");
    auto* c = GameObject::Create("c");
    p->transform()->SetPosition({10, 0, 0});
    p->transform()->SetRotation(Quat::Euler(0, 90, 0));
    p->transform()->SetLocalScale({2, 2, 2});
    // With false the child keeps its local values, so the parent's pose applies to it at once.
    c->transform()->SetParent(p->transform(), false);
    c->transform()->SetLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then position: (0,0,1) becomes (0,0,2), the yaw turns it
    // to (2,0,0), and adding (10,0,0) gives (12,0,0).
    ExpectVec(c->transform()->position(), {12, 0, 0});
    ExpectVec(c->transform()->forward(), Vec3::right);
    ExpectVec(p->transform()->TransformPoint({0, 1, 0}), {10, 2, 0});
    ExpectVec(p->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A direction ignores position and scale, so the result has length 1 and not 2.
    ExpectVec(p->transform()->TransformDirection(Vec3::forward), Vec3::right);
    // Re-parenting with worldPositionStays keeps the world pose.
    c->transform()->SetParent(nullptr, true);
    ExpectVec(c->transform()->position(), {12, 0, 0});
    ExpectVec(c->transform()->lossyScale(), {2, 2, 2});
    c->transform()->LookAt(Vector3(12, 0, 10));
    ExpectVec(c->transform()->forward(), Vec3::forward);
}

TEST_F(TransformTest, FindChildPathsAndSiblingOrder) {
    auto* root = GameObject::Create("Animal");
    GameObject* prev = root;
    for (const char* n : {"CG", "Pelvis", "Spine", "Spine1"}) {
        auto* g = GameObject::Create(n);
        g->transform()->SetParent(prev->transform());
        prev = g;
    }
    // The path starts below the object asked, so the root's own name is not part of it.
    auto* t = root->transform()->Find("CG/Pelvis/Spine");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->gameObject()->name, "Spine");
    EXPECT_EQ(root->transform()->Find("CG/Nope"), nullptr);
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    a->transform()->SetParent(t);
    b->transform()->SetParent(t);
    // Spine1 already holds index 0 and a holds 1. Moving b to the front shifts both up by one,
    // which puts a at 2.
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 2);
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(t->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
}

TEST(RandomTest, RangesFollowTheEngineRulesAndSeedsRepeat) {
    Random::InitState(7);
    std::vector<int> first;
    bool sawTopFloat = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);  // the top is excluded for integers
        float f = Random::Range(0.f, 1.f);
        ASSERT_GE(f, 0.f);
        ASSERT_LE(f, 1.f);
        // About one draw in a thousand should land this high, so 2000 draws give a good chance,
        // and the fixed seed makes the outcome repeat.
        if (f > 0.999f) sawTopFloat = true;
        ASSERT_LE(glm::length(Random::insideUnitCircle()), 1.f);
        ASSERT_NEAR(glm::length(Random::onUnitSphere()), 1.f, 1e-4f);
    }
    EXPECT_TRUE(sawTopFloat);
    // An empty integer range returns its lower bound, although the top is normally excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::InitState(7);
    for (int i = 0; i < 10; ++i) first.push_back(Random::Range(0, 100));
    Random::InitState(7);
    for (int v : first) EXPECT_EQ(Random::Range(0, 100), v);
}

}  // namespace
