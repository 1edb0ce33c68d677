// The game scene under keyboard and mouse: the right-drag turns the camera, WASD moves relative
// to it while the animal turns smoothly toward where it goes and the camera stays where the
// mouse left it; the settings window in the pause stores the control settings and the camera
// and the pointer follow them.
#include <cmath>

#include "SceneFixture.h"
#include "engine/input/Input.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/render/Camera.h"
#include "engine/render/ThirdPersonCamera.h"
#include "game/flow/GameState.h"
#include "game/flow/PauseState.h"
#include "game/menu/settings/ControlSettingsController.h"
#include "game/player/Player.h"
#include "game/scenes/GameKeys.h"
#include "game/settings/ControlSettings.h"

using namespace engine;
using namespace Mossgrove;
using Mossgrove::Scenes::GameScenes;

namespace {

float Heading(const Transform* t) {
    const Vector3 f = t->forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

class GameControlsTest : public SceneFixture {
protected:
    void SetUp() override {
        Open(GameScenes::GAME, 5);
        ASSERT_NE(Game::GameState::instance.get(), nullptr);
        player = Game::GameState::instance->player.get();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(Camera::main(), nullptr);
        follow = Camera::main()->GetComponent<ThirdPersonCamera>();
        ASSERT_NE(follow, nullptr);
    }
    ~GameControlsTest() override { Input::ReleaseAll(); }
    // A right-button drag of dx pixels, as the mouse gives it: in a few motion events.
    void RightDrag(float dx) {
        Input::FeedMouseButton(1, true);
        Step();
        for (int i = 0; i < 4; ++i) {
            Input::FeedMouseMotion(640.f + dx * static_cast<float>(i + 1) / 4.f, 360.f, dx / 4.f, 0.f);
            Step();
        }
        Input::FeedMouseButton(1, false);
        Step();
    }
    Game::Player* player = nullptr;
    ThirdPersonCamera* follow = nullptr;
};

TEST_F(GameControlsTest, WasdMovesRelativeToTheTurnedCameraAndTheAnimalTurnsSmoothly) {
    const float yaw0 = follow->yaw;
    RightDrag(240.f);
    EXPECT_NEAR(Mathf::DeltaAngle(yaw0, follow->yaw), 90.f, 0.5f) << "240 px: a quarter turn";
    const float camYaw = follow->yaw;
    Transform* t = player->transform();
    struct Case {
        KeyCode key;
        float towards;  // degrees from the camera's view, clockwise seen from above
    } cases[] = {{KeyCode::W, 0.f}, {KeyCode::S, 180.f}, {KeyCode::D, 90.f}, {KeyCode::A, -90.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(KeyCodeName(c.key)));
        const float want = Mathf::Repeat(camYaw + c.towards, 360.f);
        const float before = Heading(t);
        const Vector3 start = t->position();
        Input::FeedKey(c.key, true);
        StepFrames(3);
        const float early = std::fabs(Mathf::DeltaAngle(before, Heading(t)));
        Seconds(1.5f);
        const float late = std::fabs(Mathf::DeltaAngle(Heading(t), want));
        Input::FeedKey(c.key, false);
        Seconds(0.5f);
        const Vector3 moved = t->position() - start;
        const Vector3 dir(std::sin(want * Mathf::Deg2Rad), 0.f, std::cos(want * Mathf::Deg2Rad));
        if (std::fabs(Mathf::DeltaAngle(before, want)) > 45.f) {
            EXPECT_LT(early, 45.f) << "turning, not snapping round";
        }
        EXPECT_LT(late, 10.f) << "facing where it goes";
        EXPECT_GT(glm::dot(moved, dir), 2.f);
        EXPECT_LT(std::fabs(glm::dot(moved, Vector3(dir.z, 0.f, -dir.x))), 1.f) << "no drift sideways";
        EXPECT_NEAR(Mathf::DeltaAngle(camYaw, follow->yaw), 0.f, 0.5f) << "the keys never turn the camera";
    }
}

// Sprinting across the meadow and its hills, turning now and then: the camera may rise a little
// over a bank behind, but never tips down so far that the horizon leaves the picture, and a long
// drag stays inside the pitch range.
TEST_F(GameControlsTest, SprintingOverTheMeadowKeepsTheHorizonAndDragsStayInRange) {
    const Camera* cam = Camera::main();
    Input::FeedKey(KeyCode::W, true);
    Input::FeedKey(KeyCode::LeftShift, true);
    for (int leg = 0; leg < 4; ++leg) {
        for (int i = 0; i < 150; ++i) {
            Step();
            const float down = std::asin(-cam->transform()->forward().y) * Mathf::Rad2Deg;
            ASSERT_LE(down, follow->pitch + follow->maxLift + 3.f) << "leg " << leg << " frame " << i;
            ASSERT_LT(down, cam->fieldOfView * 0.5f) << "the horizon left the view, leg " << leg;
        }
        RightDrag(60.f);
    }
    Input::FeedKey(KeyCode::W, false);
    Input::FeedKey(KeyCode::LeftShift, false);
    for (const float dy : {3000.f, -3000.f}) {
        Input::FeedMouseButton(1, true);
        Step();
        Input::FeedMouseMotion(640.f, 360.f, 0.f, dy);
        Step();
        Input::FeedMouseButton(1, false);
        Step();
        EXPECT_GE(follow->pitch, -10.5f);
        EXPECT_LE(follow->pitch, 60.5f);
        const float down = std::asin(-cam->transform()->forward().y) * Mathf::Rad2Deg;
        EXPECT_LT(down, 75.f) << "never straight down";
    }
}

TEST_F(GameControlsTest, SettingsInThePauseAreStoredAndTheCameraAndPointerFollowThem) {
    auto* keys = FindObjectOfType<Scenes::GameKeys>();
    auto* pause = FindObjectOfType<Game::PauseState>();
    ASSERT_NE(keys, nullptr);
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(Input::pointerCaptured()) << "mouse-look is off on a fresh install";
    EXPECT_FLOAT_EQ(follow->degreesPerPixel, Settings::ControlSettings::DEFAULT_SENSITIVITY);

    Tap(KeyCode::Escape);
    ASSERT_TRUE(pause->gamePauseScreen->activeSelf());
    Transform* open = pause->gamePauseScreen->transform()->Find("Panel/Settings Button");
    ASSERT_NE(open, nullptr);
    Click(open->GetComponent<Button>());
    Step();
    ASSERT_TRUE(keys->settingsScreen->activeInHierarchy());
    EXPECT_FALSE(open->parent()->gameObject()->activeSelf()) << "the pause panel would show through";
    auto* rows = FindObjectOfType<Menu::Settings::ControlSettingsController>();
    ASSERT_NE(rows, nullptr);
    Click(rows->mouseLook.right.get());
    Click(rows->invertY.right.get());
    Click(rows->sensitivity.right.get());
    Click(rows->aimAssist.left.get());
    Step();
    EXPECT_FALSE(Input::pointerCaptured()) << "the pointer stays free while a window is open";
    Tap(KeyCode::Escape);
    EXPECT_FALSE(keys->settingsScreen->activeInHierarchy()) << "Escape closes the settings first";
    EXPECT_TRUE(pause->gamePauseScreen->activeSelf());
    EXPECT_TRUE(open->parent()->gameObject()->activeSelf());
    Tap(KeyCode::Escape);
    EXPECT_FALSE(pause->gamePauseScreen->activeSelf());
    Step();

    const Settings::ControlSettings s = Settings::ControlSettings::Load();
    EXPECT_TRUE(s.mouseLook);
    EXPECT_TRUE(s.invertY);
    EXPECT_FALSE(s.aimAssist);
    EXPECT_GT(s.camSensitivity, Settings::ControlSettings::DEFAULT_SENSITIVITY);
    EXPECT_FLOAT_EQ(follow->degreesPerPixel, s.camSensitivity);
    EXPECT_TRUE(follow->invertY);
    EXPECT_TRUE(Input::pointerCaptured()) << "playing with mouse-look holds the pointer";
    // Every motion turns the view now, no button needed; up looks down when inverted.
    const float yaw = follow->yaw, pitch = follow->pitch;
    Input::FeedMouseMotion(640.f, 360.f, 40.f, 10.f);
    Step();
    EXPECT_NEAR(Mathf::DeltaAngle(yaw, follow->yaw), 40.f * s.camSensitivity, 0.01f);
    EXPECT_GT(follow->pitch, pitch);
    // A held pointer is hidden: wherever it last was, over the pause button say, a click bites.
    auto* animal = player->GetComponent<AnimalController>();
    int bites = 0;
    animal->AttackStarted.Add([&](int) { ++bites; });
    const Vector2 over = Scenes::UiKit::ScreenCenter(pause->openPauseMenuButton->gameObject());
    Input::FeedMouseMotion(over.x, over.y, 0.f, 0.f);
    EventSystem::PointerMove(over);
    Step();
    Input::FeedMouseButton(0, true);
    StepFrames(4);
    Input::FeedMouseButton(0, false);
    Seconds(1.f);
    EXPECT_EQ(bites, 1);
    EXPECT_FALSE(pause->gamePauseScreen->activeSelf());

    // The next run starts with them.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    Open(GameScenes::GAME, 5);
    auto* again = Camera::main()->GetComponent<ThirdPersonCamera>();
    ASSERT_NE(again, nullptr);
    EXPECT_FLOAT_EQ(again->degreesPerPixel, s.camSensitivity);
    EXPECT_TRUE(again->invertY);
    EXPECT_TRUE(Input::pointerCaptured());
    Tap(KeyCode::Escape);
    EXPECT_FALSE(Input::pointerCaptured()) << "let go in the pause";
}

}  // namespace
