// The achievements window in the real game scene: the HUD's button opens it under a pointer, and
// Esc closes it rather than opening the pause window over it.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/achievements/AchievementController.h"
#include "game/flow/PauseState.h"
#include "game/scenes/SceneFixture.h"

namespace {

using engine::KeyCode;
using Mossgrove::Data::Achievement::AchievementController;

class AchievementSceneTest : public InGameFixture {};

TEST_F(AchievementSceneTest, TheHudButtonOpensTheWindowAndEscClosesItWithTheGameRunningAgain) {
    auto* window = engine::FindObjectOfType<AchievementController>();
    ASSERT_NE(window, nullptr);
    Click(window->openButton.get());
    Step();
    ASSERT_TRUE(window->IsOpen());
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    EXPECT_FALSE(window->achievementElements.empty());

    Tap(KeyCode::Escape);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    auto* pause = engine::FindObjectOfType<Mossgrove::Game::PauseState>();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->gamePauseScreen->activeInHierarchy());
}

}  // namespace
