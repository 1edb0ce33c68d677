// The scripted player leaves a window up for pictures of it: the menu's settings stay open in
// the menu, however long after start they are asked for.
#include "engine/core/Engine.h"
#include "game/autopilot/Autopilot.h"
#include "game/menu/Menu.h"
#include "game/scenes/SceneFixture.h"

namespace {

using Mossgrove::Scenes::GameScenes;

class AutopilotShowTest : public SceneFixture {};

TEST_F(AutopilotShowTest, SettingsOpenTheMenusWindowInsteadOfPlaying) {
    Mossgrove::Autopilot::AutopilotOptions options;
    options.seconds = 30.f;
    options.show = "settings";
    options.showAt = 4.f;  // well past the wait before the scripted player would press play
    Mossgrove::Autopilot::AutopilotDriver::Start(options);
    Open(GameScenes::BOOT);
    Seconds(3.5f);
    auto* menu = engine::FindObjectOfType<Mossgrove::Menu::Menu>();
    ASSERT_NE(menu, nullptr) << "left the menu in " << ActiveScene();
    EXPECT_FALSE(menu->settingsObject->activeSelf());
    Seconds(4.f);
    EXPECT_EQ(ActiveScene(), GameScenes::MENU);
    EXPECT_TRUE(menu->settingsObject->activeSelf());
}

}  // namespace
