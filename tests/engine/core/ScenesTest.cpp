/*
 * Tests loading and unloading of scenes: replacing, adding, loading over several frames, and
 * loading from inside a frame. Three small scenes each create one root with a Marker, so the tests
 * can see which scene is open by looking up its root and can count what was destroyed.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// The count is static and shared by all markers, so the fixture sets it back to zero before each
// test.
struct Marker : Behaviour {
    static inline int destroyed = 0;
    void OnDestroy() override { ++destroyed; }
};

class Scenes : public enginetest::EngineTest {
protected:
    Scenes() {
        Marker::destroyed = 0;
        SceneManager::RegisterScene("menu", [] { GameObject::Create("MenuRoot")->AddComponent<Marker>(); });
        SceneManager::RegisterScene("game", [] { GameObject::Create("GameRoot")->AddComponent<Marker>(); });
        SceneManager::RegisterScene("home", [] { GameObject::Create("HomeRoot")->AddComponent<Marker>(); });
    }
};

TEST_F(Scenes, SingleLoadReplacesAdditiveAdds) {
    SceneManager::LoadScene("menu");
    auto* keeper = GameObject::Create("Registry");
    // Without this call the object would go with "menu" when "game" replaces it.
    DontDestroyOnLoad(keeper);
    ASSERT_NE(GameObject::Find("MenuRoot"), nullptr);
    SceneManager::LoadScene("game");
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_EQ(Marker::destroyed, 1);
    EXPECT_EQ(GameObject::Find("Registry"), keeper);  // survived the load
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "game");

    SceneManager::LoadScene("home", LoadSceneMode::Additive);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    EXPECT_NE(GameObject::Find("HomeRoot"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // Adding a scene does not make it the active one; "game" stays active while "home" is open
    // beside it.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "game");
    EXPECT_EQ(GameObject::Find("HomeRoot")->scene()->name(), "home");
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);  // searches every open scene

    auto op = SceneManager::UnloadSceneAsync("home");
    StepFrames(2);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(GameObject::Find("HomeRoot"), nullptr);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
}

TEST_F(Scenes, AsyncLoadReportsProgressOverFramesAndSwitchesAtFrameEnd) {
    SceneManager::LoadScene("menu");
    SceneManager::asyncLoadFrames = 4;
    auto op = SceneManager::LoadSceneAsync("game");
    std::vector<float> progress;
    // The limit of ten frames turns a load that never finishes into a failed assertion instead of
    // an endless loop.
    for (int i = 0; i < 10 && !op->isDone; ++i) {
        Step();
        progress.push_back(op->progress);
        if (!op->isDone) {
            // Until the operation reports done, the old scene must stay intact, with no frame in
            // which neither scene is there.
            EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
        }
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(progress.back(), 1.f);
    EXPECT_GE(progress.size(), 4u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    // The setting is static and outlives this test, so it is set again for the tests that follow.
    SceneManager::asyncLoadFrames = 6;
}

TEST_F(Scenes, LoadFromInsideAFrameHappensAtItsEnd) {
    struct Loader : Behaviour {
        bool sawMenu = false;
        void Update() override {
            SceneManager::LoadScene("game");
            sawMenu = GameObject::Find("MenuRoot") != nullptr;
        }
    };
    SceneManager::LoadScene("menu");
    auto* l = GameObject::Find("MenuRoot")->AddComponent<Loader>();
    // The loader sits in the scene being replaced, so it is deleted during Step. The Ref can be
    // asked about that afterwards, while the raw pointer l could not.
    Ref<Loader> ref(l);
    // Starts from a value other than zero, so the check below shows that the load resets it.
    Time::timeSinceLevelLoad = 5.f;
    Step();
    EXPECT_FALSE(ref);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad, 0.f);
}

TEST_F(Scenes, UnknownSceneIsALoggedErrorNotACrash) {
    enginetest::LogCapture log;
    SceneManager::LoadScene("nowhere");
    auto op = SceneManager::LoadSceneAsync("nowhere");
    // A failed request still returns an operation, already done and carrying its error, so callers
    // that wait on isDone do not hang.
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(op->error.find("'nowhere' is not registered"), std::string::npos) << op->error;
    EXPECT_TRUE(log.Contains("nowhere"));
    EXPECT_NE(SceneManager::UnloadSceneAsync("nowhere")->error, "");
}

}  // namespace
