/*
 * Drives a PauseState through its buttons and the window's focus, in a small scene built in code,
 * and checks three things together: the pause screen, Time::timeScale and the pause and resume
 * events of the GameTimeController. The fixture loads the scene and keeps pointers to its parts;
 * each test then clicks by invoking onClick directly. Focus changes need a Step before their
 * effect is checked, while clicks on Open and Continue are checked at once.
 */
#include "game/flow/PauseState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/platform/Application.h"

using namespace engine;
using Mossgrove::Game::GameTimeController;
using Mossgrove::Game::PauseState;

namespace {

Button* MakeButton(const char* name) {
    return GameObject::Create(name)->AddComponent<Button>();
}

class Pause : public enginetest::EngineTest {
protected:
    Pause() {
        SceneManager::RegisterScene("menu", [] { GameObject::Create("MenuRoot"); });
        // Runs when LoadScene("game") builds the scene, so the fixture's pointers are null until
        // then. The listeners write into this fixture's own list, which gives the tests the order
        // of events.
        SceneManager::RegisterScene("game", [this] {
            time = GameObject::Create("GameTime")->AddComponent<GameTimeController>();
            time->PauseE.Add([this] { events.push_back("pause"); });
            time->ResumeE.Add([this] { events.push_back("resume"); });
            screen = GameObject::Create("PauseScreen");
            auto* holder = GameObject::Create("Pause");
            holder->SetActive(false);  // wired before it wakes, as a scene builder does
            auto* p = holder->AddComponent<PauseState>();
            p->openPauseMenuButton = open = MakeButton("Open");
            p->menuButton = menu = MakeButton("Menu");
            p->continueButton = cont = MakeButton("Continue");
            p->continueButton2 = cont2 = MakeButton("Continue2");
            p->quitButton = quit = MakeButton("Quit");
            p->gamePauseScreen = screen;
            p->timeController = time;
            p->sceneLoader = GameObject::Create("Loader")->AddComponent<Mossgrove::Levels::SceneLoader>();
            holder->SetActive(true);
        });
        SceneManager::LoadScene("game");
        Step();
        // Drops anything recorded during start-up, so a test compares its events against an empty
        // beginning.
        events.clear();
    }
    // Time scale and focus are global: a test that ends paused or unfocused would otherwise hand
    // that state to the next one.
    ~Pause() override {
        Time::timeScale = 1.f;
        Application::SetFocused(true);
    }

    GameTimeController* time = nullptr;
    Ref<GameObject> screen;
    Button *open = nullptr, *menu = nullptr, *cont = nullptr, *cont2 = nullptr, *quit = nullptr;
    std::vector<std::string> events;
};

TEST_F(Pause, TheScreenStartsHidden) {
    EXPECT_FALSE(screen->activeSelf());
}

TEST_F(Pause, OpenStopsTimeAndEitherContinueButtonResumes) {
    // The second round also proves that the game can be paused again after a resume, hence four
    // events in the end.
    for (Button* resume : {cont, cont2}) {
        open->onClick.Invoke();
        EXPECT_TRUE(screen->activeSelf());
        EXPECT_FLOAT_EQ(Time::timeScale, 0.f);
        resume->onClick.Invoke();
        EXPECT_FALSE(screen->activeSelf());
        EXPECT_FLOAT_EQ(Time::timeScale, 1.f);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));
}

TEST_F(Pause, TheMenuButtonLeavesWithoutResuming) {
    open->onClick.Invoke();
    menu->onClick.Invoke();
    // Gives the scene change time to happen. From here on the test reads only global state and its
    // own list, not the buttons of the scene it left.
    StepFrames(10);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.f);  // the main menu restarts time itself
    EXPECT_EQ(events, (std::vector<std::string>{"pause"}));
}

TEST_F(Pause, LosingTheWindowsFocusPausesARunningGameOnly) {
    Application::SetFocused(false);
    Step();
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale, 0.f);
    Application::SetFocused(true);
    Step();
    EXPECT_TRUE(screen->activeSelf()) << "coming back leaves the choice to the player";
    cont->onClick.Invoke();

    // Stopped by something else (the game-over screen): the pause window stays away.
    Time::timeScale = 0.f;
    Application::SetFocused(false);
    Step();
    EXPECT_FALSE(screen->activeSelf());
    Application::SetFocused(true);
    // Time runs again before the next Step, so a focus loss remembered from the stopped period
    // would show itself here.
    Time::timeScale = 1.f;
    Step();
    EXPECT_FALSE(screen->activeSelf()) << "an old loss is not answered later";
    // Both events come from the first half; writing timeScale directly raises none.
    EXPECT_EQ(events, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(Pause, TheQuitButtonEndsTheRun) {
    open->onClick.Invoke();
    // Checked after opening, so that the request can only be put down to the Quit button.
    EXPECT_FALSE(engine_.quitRequested());
    quit->onClick.Invoke();
    EXPECT_TRUE(engine_.quitRequested());
}

}  // namespace
