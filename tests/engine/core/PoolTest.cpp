/*
 * Checks that the object pool hands released instances out again, makes new ones when none is
 * free, and forgets those that died with their scene. A template built in a PrefabScope is
 * registered under a name; Acquire and Release then go by that name and instance.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/ObjectPool.h"

using namespace engine;

namespace {

// Counts activations, to show that a reused instance goes through its handlers again just like a
// new one.
struct Counter : Behaviour {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

using Pool = enginetest::EngineTest;

TEST_F(Pool, ReusesReleasedInstancesAndRunsHandlersEachTime) {
    GameObject* tmpl;
    {
        PrefabScope scope;
        tmpl = GameObject::Create("PopupTemplate");
        tmpl->AddComponent<Counter>();
    }
    auto& pool = ObjectPool::Instance();
    pool.Register("Popup", tmpl);
    GameObject* a = pool.Acquire("Popup", Vector3(1, 2, 3), Quat::identity());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "Popup");
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->transform()->position(), Vector3(1, 2, 3));
    auto* c = a->GetComponent<Counter>();
    EXPECT_EQ(c->enables, 1);
    pool.Release(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(c->disables, 1);
    GameObject* b = pool.Acquire("Popup", Vector3(4, 0, 0), Quat::identity());
    // The released instance comes back, moved to the new position. It is still in use afterwards,
    // so the next Acquire has to return a different object.
    EXPECT_EQ(b, a);
    EXPECT_EQ(c->enables, 2);
    EXPECT_EQ(b->transform()->position(), Vector3(4, 0, 0));
    GameObject* d = pool.Acquire("Popup");
    EXPECT_NE(d, a);  // none free: a new one
}

TEST_F(Pool, UnknownNameLogsAndReturnsNothing) {
    enginetest::LogCapture log;
    EXPECT_EQ(ObjectPool::Instance().Acquire("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Nope"));
}

TEST_F(Pool, InstancesDestroyedWithTheirSceneAreNotHandedOut) {
    SceneManager::RegisterScene("a", [] {});
    SceneManager::LoadScene("a");
    GameObject* tmpl;
    {
        PrefabScope scope;
        tmpl = GameObject::Create("Bot");
    }
    ObjectPool::Instance().Register("Bot", tmpl);
    GameObject* first = ObjectPool::Instance().Acquire("Bot");
    ObjectPool::Instance().Release(first);
    // Loading the scene again destroys the released instance along with the rest of the old scene.
    // The free list must drop it, or the next Acquire would hand out a deleted object.
    SceneManager::LoadScene("a");
    EXPECT_EQ(ObjectPool::Instance().FreeCount("Bot"), 0);
    GameObject* fresh = ObjectPool::Instance().Acquire("Bot");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeInHierarchy());
}

}  // namespace
