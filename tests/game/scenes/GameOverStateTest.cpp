// The game-over screen: the player's death pauses the game and shows the screen once, whatever
// number of deaths follow; its buttons resume time and leave for the menu or a fresh game.
#include "SceneFixture.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameOverState.h"
#include "game/flow/GameState.h"
#include "game/flow/GameTimeController.h"
#include "game/levels/SceneLoader.h"
#include "game/player/Player.h"

using namespace engine;
using namespace Mossgrove;
using Mossgrove::Scenes::GameScenes;

namespace {

// The screen on its own: a game state, the time controller, two buttons and a loader.
class GameOverStateTest : public SceneFixture {
protected:
    // Builds the scene by hand, wires the game-over component to it and counts the time
    // controller's pause and resume events, so that tests can tell how often each was raised as
    // well as what the time scale ended at.
    void SetUp() override {
        state = GameObject::Create("GameState")->AddComponent<Game::GameState>();
        time = GameObject::Create("Time")->AddComponent<Game::GameTimeController>();
        time->PauseE.Add([this] { ++pauses; });
        time->ResumeE.Add([this] { ++resumes; });
        GameObject* canvas = DefaultControls::CreateCanvas();
        screen = DefaultControls::CreateUIObject("Screen", canvas->transform());
        menu = DefaultControls::CreateButton(screen->transform(), "Menu", "Menu");
        restart = DefaultControls::CreateButton(screen->transform(), "Restart", "Restart");
        // Both buttons have the same parent, so Restart is moved down 100 units to keep one from
        // covering the other.
        restart->GetComponent<RectTransform>()->SetAnchoredPosition({0.f, -100.f});
        loader = GameObject::Create("Loader")->AddComponent<Levels::SceneLoader>();
        GameObject* go = GameObject::Create("GameOver");
        // Inactive while the component is added and its six references are set, so that it first
        // becomes active with all of them in place.
        go->SetActive(false);
        over = go->AddComponent<Game::GameOverState>();
        over->game.Reset(state);
        over->menuButton.Reset(menu);
        over->restartButton.Reset(restart);
        over->sceneLoader.Reset(loader);
        over->gameOverScreen.Reset(screen);
        over->gameTime.Reset(time);
        go->SetActive(true);
        StepFrames(2);
        // Drops whatever was counted while the scene started up, so each test counts from zero.
        pauses = resumes = 0;
    }
    Game::GameState* state = nullptr;
    Game::GameTimeController* time = nullptr;
    GameObject* screen = nullptr;
    Button* menu = nullptr;
    Button* restart = nullptr;
    Levels::SceneLoader* loader = nullptr;
    Game::GameOverState* over = nullptr;
    int pauses = 0, resumes = 0;
};

// No frame is stepped after CharDied, so the screen, the flag and the pause must all be in place
// when the call returns. Each death raises the pause event, taking the count from 1 to 2, but only
// the first one shows the screen.
TEST_F(GameOverStateTest, HiddenUntilTheFirstDeathThenShownOnceAndPausedForEach) {
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_FALSE(over->active);
    state->CharDied();
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_TRUE(over->active);
    EXPECT_EQ(Time::timeScale, 0.f);
    EXPECT_EQ(pauses, 1);
    screen->SetActive(false);  // whatever hid it, a second death does not bring it back
    state->CharDied();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(pauses, 2);
}

struct ButtonCase {
    const char* name;
    bool restart;
    const char* scene;
};

// The fixture already derives from a gtest Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class GameOverButtons : public GameOverStateTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(GameOverButtons, ResumeTimeAndLoadTheirScene) {
    state->CharDied();
    Step();
    // The row's flag called restart chooses between the fixture's two buttons, one of which has
    // the same name.
    Click(GetParam().restart ? restart : menu);
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_EQ(resumes, 1);
    ASSERT_NE(loader->asyncLevelLoad, nullptr);
    // The load is asynchronous, so the scene is polled for up to 30 frames, stopping as soon as it
    // changes.
    for (int i = 0; i < 30 && ActiveScene() != GetParam().scene; ++i) Step();
    EXPECT_EQ(ActiveScene(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameOverButtons,
                         ::testing::Values(ButtonCase{"Menu", false, GameScenes::MENU},
                                           ButtonCase{"Restart", true, GameScenes::GAME}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the component is disabled, its object stays active. The zero count shows that a death then
// does not pause either.
TEST_F(GameOverStateTest, DisabledScreenNoLongerFollowsDeaths) {
    over->SetEnabled(false);
    state->CharDied();
    EXPECT_FALSE(screen->activeSelf());
    EXPECT_EQ(pauses, 0);
}

// In the real game: the player's health at zero, then a restart into a fresh world.
TEST_F(SceneFixture, PlayerDeathInTheGameEndsInTheGameOverScreenAndRestartGivesAFreshGame) {
    Open(GameScenes::GAME, 5);
    Game::GameState* first = Game::GameState::instance.get();
    ASSERT_NE(first, nullptr);
    auto* over = FindObjectOfType<Game::GameOverState>();
    ASSERT_NE(over, nullptr);
    first->player->SetHealth(0.f);
    // A second blow after death, below zero, must not upset the screen or the pause.
    first->player->SetHealth(-4.f);
    Step();
    EXPECT_TRUE(over->gameOverScreen->activeSelf());
    EXPECT_EQ(Time::timeScale, 0.f);
    // Taken before the click because the restart destroys the first game. The Ref turns false once
    // that happens, whereas the plain pointer would be left dangling.
    Ref<Game::GameState> old(first);
    Click(over->restartButton.get());
    for (int i = 0; i < 40 && old; ++i) Step();
    EXPECT_FALSE(old);  // the first game went away with its scene
    StepFrames(3);
    Game::GameState* second = Game::GameState::instance.get();
    ASSERT_NE(second, nullptr);
    // The death left the time scale at 0, so without the resume the fresh game would start frozen.
    EXPECT_EQ(Time::timeScale, 1.f);
    EXPECT_GT(second->player->Health(), 0.f);
    // Looked up again, since over belonged to the scene that has gone.
    EXPECT_FALSE(FindObjectOfType<Game::GameOverState>()->gameOverScreen->activeSelf());
}

}  // namespace
