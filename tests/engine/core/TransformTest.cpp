// World poses are kept between reads: every way of moving a transform or one above it must
// show in what it reads next.
#include <gtest/gtest.h>

#include <functional>

#include "EngineTest.h"

using namespace engine;

namespace {

using Transforms = enginetest::EngineTest;

// The world pose computed from scratch, level by level.
Vector3 SlowPosition(const Transform* t) {
    // Climbs from the transform to the root, applying each ancestor's scale, then rotation, then
    // translation. It reads only local values, so a stale cached world pose cannot hide in the
    // expected result.
    Vector3 p = t->localPosition();
    for (const Transform* a = t->parent(); a; a = a->parent())
        p = a->localRotation() * (a->localScale() * p) + a->localPosition();
    return p;
}

// The two sides reach the pose by different float calculations, so they are compared with a
// tolerance rather than for equality.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(Transforms, EveryChangeAboveReachesTheCachedPoseBelow) {
    auto* root = GameObject::Create("root")->transform();
    auto* mid = GameObject::Create("mid")->transform();
    auto* leaf = GameObject::Create("leaf")->transform();
    auto* other = GameObject::Create("other")->transform();
    mid->SetParent(root);
    leaf->SetParent(mid);
    mid->SetLocalPosition(Vector3(0, 1, 0));
    leaf->SetLocalPosition(Vector3(0, 0, 2));
    other->SetPosition(Vector3(9, 0, 0));
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in order on one tree, each starting from what the previous one left. For
    // example, the leaf keeps its local offset (0, 0, 2) when it moves under other at (9, 0, 0),
    // so it then reads (9, 0, 2). The next case returns it to mid without moving it in the world.
    const Case cases[] = {
        {"root moved", [&] { root->SetPosition(Vector3(3, 0, 0)); }},
        {"root turned", [&] { root->Rotate(Vector3(0, 90, 0)); }},
        {"root scaled", [&] { root->SetLocalScale(Vector3(2.f)); }},
        {"mid turned locally", [&] { mid->SetLocalEulerAngles(Vector3(30, 0, 0)); }},
        {"mid moved in world space", [&] { mid->SetPosition(Vector3(1, 1, 1)); }},
        {"mid turned round a point", [&] { mid->RotateAround(Vector3(0.f), Vec3::up, 45.f); }},
        {"leaf moved to another parent", [&] { leaf->SetParent(other, false); }},
        {"leaf moved back keeping its place", [&] { leaf->SetParent(mid, true); }},
        {"mid taken off the root", [&] { mid->SetParent(nullptr, false); }},
        {"the old root moved again", [&] { root->SetPosition(Vector3(-4, 0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (void)leaf->position();  // the pose is cached before the change
        const auto before = leaf->changeStamp();
        const Vector3 was = leaf->position();
        c.change();
        ExpectNear(leaf->position(), SlowPosition(leaf));
        // Sending the local origin through the matrix must give the same place, so the cached
        // matrix is checked as well as the cached position.
        const Vector3 viaMatrix = Vector3(leaf->localToWorldMatrix() * Vector4(0, 0, 0, 1));
        ExpectNear(viaMatrix, SlowPosition(leaf));
        // Some changes leave the leaf where it was, such as moving the old root once mid is
        // detached from it. A new stamp is demanded only when the position really changed.
        if (leaf->position() != was) {
            EXPECT_NE(leaf->changeStamp(), before);
        }
    }
}

TEST_F(Transforms, MovingOneObjectLeavesTheOthersStampAlone) {
    auto* a = GameObject::Create("a")->transform();
    auto* b = GameObject::Create("b")->transform();
    auto* child = GameObject::Create("child")->transform();
    child->SetParent(b);
    (void)child->position();
    // Both stamps are taken after the child's pose was read, so that caching it does not count as
    // a change.
    const auto bStamp = b->changeStamp(), childStamp = child->changeStamp();
    a->SetPosition(Vector3(1, 2, 3));
    (void)child->rotation();
    EXPECT_EQ(b->changeStamp(), bStamp);
    EXPECT_EQ(child->changeStamp(), childStamp);
    // Moved twice before anyone reads: the child still reads where it is now.
    b->SetPosition(Vector3(1, 0, 0));
    b->SetPosition(Vector3(5, 0, 0));
    // Only the parent was moved, yet the child's stamp must change even before its position is
    // read again.
    EXPECT_NE(child->changeStamp(), childStamp);
    ExpectNear(child->position(), Vector3(5, 0, 0));
}

}  // namespace
