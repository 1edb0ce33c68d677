/*
 * Runs the scene loader between two registered scenes, stepping frames by hand and watching the
 * loading screen, its bar and the active scene. Both scenes are built by the same function and
 * differ only in the name of their root object, which tells the tests which one is up. A switch
 * destroys the old scene together with its loader, so the tests hold objects through Ref or look
 * them up again afterwards.
 */
#include "game/levels/SceneLoader.h"

#include <gtest/gtest.h>

#include <vector>

#include "EngineTest.h"

using namespace engine;
using Mossgrove::Levels::SceneLoader;

namespace {

// Every scene gets a loader with a hidden loading screen and its bar, as the scene builders make it.
void BuildLoader(const char* root) {
    GameObject::Create(root);
    auto* canvas = GameObject::Create("Canvas");
    auto* screen = GameObject::Create("Loading");
    screen->transform()->SetParent(canvas->transform());
    auto* bar = GameObject::Create("Bar")->AddComponent<Image>();
    bar->transform()->SetParent(screen->transform());
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.f;
    screen->SetActive(false);
    auto* loader = GameObject::Create("SceneLoader")->AddComponent<SceneLoader>();
    loader->loading = screen;
    loader->loadingProgress = bar;
}

// The number of frames a load takes is a static setting, fixed at 5 for these tests and set back
// to 6 afterwards. Waits of 10 frames therefore leave room for a load to finish.
class Loading : public enginetest::EngineTest {
protected:
    Loading() {
        SceneManager::RegisterScene("menu", [] { BuildLoader("MenuRoot"); });
        SceneManager::RegisterScene("game", [] { BuildLoader("GameRoot"); });
        SceneManager::asyncLoadFrames = 5;
    }
    ~Loading() override { SceneManager::asyncLoadFrames = 6; }
    SceneLoader* Loader() { return FindObjectOfType<SceneLoader>(); }
};

TEST_F(Loading, ShowsTheScreenAndABarThatFollowsTheLoadThenSwitches) {
    SceneManager::LoadScene("menu");
    SceneLoader* loader = Loader();
    // A Ref turns false once its object is destroyed, which a raw pointer could not show; the loop
    // below ends on it.
    Ref<Image> bar(loader->loadingProgress.get());
    loader->Load("game");
    EXPECT_TRUE(loader->loading->activeSelf());
    ASSERT_NE(loader->asyncLevelLoad, nullptr);

    std::vector<float> fills;
    for (int i = 0; i < 20 && bar; ++i) {
        Step();
        // Checked again because the step just made may have been the one that destroyed the bar.
        if (bar) fills.push_back(bar->fillAmount);
    }
    EXPECT_FALSE(bar);  // the screen went away with the old scene
    ASSERT_GE(fills.size(), 3u);
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_GT(fills.back(), 0.f);
    EXPECT_LE(fills.back(), 0.9f);  // the last progress before the switch; it need not reach 1
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_FALSE(Loader()->loading->activeSelf());  // the new scene's own screen, still hidden
}

TEST_F(Loading, RestartingTheGameSceneGivesAFreshOne) {
    SceneManager::LoadScene("game");
    // The new scene has a root of the same name, so only this handle can tell that the old one is
    // gone.
    Ref<GameObject> oldRoot(GameObject::Find("GameRoot"));
    Loader()->Load("game");
    StepFrames(10);
    EXPECT_FALSE(oldRoot);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "game");
}

TEST_F(Loading, AnUnknownSceneIsAnErrorAndTheRunningSceneGoesOn) {
    SceneManager::LoadScene("game");
    Ref<GameObject> root(GameObject::Find("GameRoot"));
    SceneLoader* loader = Loader();
    enginetest::LogCapture log;
    loader->Load("gmae");
    EXPECT_FALSE(loader->loading->activeSelf());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("'gmae' is not registered (there are: 'game', 'menu')"), std::string::npos)
        << log.errors[0];
    // The failed load leaves an operation object behind that carries the same text as the log.
    EXPECT_EQ(loader->asyncLevelLoad->error, log.errors[0]);
    StepFrames(10);
    EXPECT_TRUE(root);
    EXPECT_FALSE(loader->loading->activeSelf());
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "game");

    loader->Load("menu");  // the loader still works
    StepFrames(10);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
}

TEST_F(Loading, LoadsWhileThePauseHoldsGameTime) {
    SceneManager::LoadScene("game");
    Time::timeScale = 0.f;  // leaving from the pause menu does not resume
    // The load has to advance with frames and not with scaled game time, which stands still here.
    Loader()->Load("menu");
    StepFrames(10);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    // The time scale is static, so it is put back for the tests that follow.
    Time::timeScale = 1.f;
}

}  // namespace
