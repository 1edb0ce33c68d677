// A Quit button in the main menu and in the pause window: a click ends the run, which saves.
#include "SceneFixture.h"
#include "game/data/SaveData.h"
#include "game/flow/PauseState.h"

using namespace engine;
using Mossgrove::Scenes::GameScenes;

namespace {

class QuitButtonsTest : public SceneFixture {
protected:
    // A click on the quit button ends the run; the run's end writes the save.
    void ExpectQuitSaves(Button* quit) {
        ASSERT_NE(quit, nullptr);
        EXPECT_FALSE(engine_.quitRequested());
        Click(quit);
        Step();
        ASSERT_TRUE(engine_.quitRequested());
        int saves = 0;
        Mossgrove::Data::SaveData::Saved.AddOwned(this, [&](bool ok) { saves += ok; });
        engine_.Quit();
        Mossgrove::Data::SaveData::Saved.RemoveAll(this);
        EXPECT_EQ(saves, 1);
    }
};

TEST_F(QuitButtonsTest, TheMenusQuitButtonEndsTheRun) {
    Open(GameScenes::BOOT, 5);
    auto* quit = GameObject::Find("Quit Button");
    ASSERT_NE(quit, nullptr);
    ExpectQuitSaves(quit->GetComponent<Button>());
}

TEST_F(QuitButtonsTest, ThePauseWindowsQuitButtonEndsTheRun) {
    Open(GameScenes::BOOT, 5);
    Open(GameScenes::GAME, 5);
    auto* pause = FindObjectOfType<Mossgrove::Game::PauseState>();
    ASSERT_NE(pause, nullptr);
    Click(pause->openPauseMenuButton.get());
    Step();
    ASSERT_TRUE(pause->gamePauseScreen->activeSelf());
    ExpectQuitSaves(pause->quitButton.get());
}

}  // namespace
