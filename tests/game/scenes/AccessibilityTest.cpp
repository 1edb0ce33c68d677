// Playing without a mouse and seeing the game better: a gamepad walks the main menu and opens,
// leaves and starts it; a rebind on the controls screen is stored and the new key works while
// the old one does not; the palette and the text size reach the HUD the moment they change.
#include <algorithm>
#include <string>

#include "SceneFixture.h"
#include "engine/input/InputBindings.h"
#include "engine/render/Camera.h"
#include "engine/render/ThirdPersonCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameState.h"
#include "game/flow/PauseState.h"
#include "game/hud/AccessibilityFollower.h"
#include "game/menu/GamepadNavigator.h"
#include "game/menu/settings/RebindController.h"
#include "game/player/Player.h"
#include "game/settings/AccessibilitySettings.h"
#include "game/tutorial/Tutorial.h"

using namespace engine;
using namespace Mossgrove;
using Mossgrove::Scenes::GameScenes;

namespace {

class AccessibilityTest : public SceneFixture {
protected:
    void Pad(GamepadButton b) {
        Input::FeedGamepadButton(b, true);
        Step();
        Input::FeedGamepadButton(b, false);
        Step();
    }
    // An object by name among everything alive, shown or not.
    static GameObject* Named(const std::string& name) {
        for (Transform* t : FindObjectsOfType<Transform>(true))
            if (t->gameObject()->name == name) return t->gameObject();
        return nullptr;
    }
    static Button* ButtonNamed(const std::string& name) {
        GameObject* go = Named(name);
        return go ? go->GetComponent<Button>() : nullptr;
    }
    static std::string FocusedName() {
        auto* nav = FindObjectOfType<Menu::GamepadNavigator>();
        Button* b = nav ? nav->focused() : nullptr;
        return b ? b->gameObject()->name : std::string("(none)");
    }
    static bool Shown(const std::string& name) {
        GameObject* go = Named(name);
        return go && go->activeInHierarchy();
    }
};

TEST_F(AccessibilityTest, AGamepadWalksTheMainMenuIntoTheSettingsOutAgainAndIntoTheGame) {
    Open(GameScenes::MENU, 3);
    ASSERT_EQ(FocusedName(), "(none)");
    // The first push shows the focus where reading starts; then down the column.
    Pad(GamepadButton::DPadDown);
    EXPECT_EQ(FocusedName(), "Play Button");
    for (int i = 0; i < 4 && FocusedName() != "Settings Button"; ++i) Pad(GamepadButton::DPadDown);
    ASSERT_EQ(FocusedName(), "Settings Button");
    Pad(GamepadButton::A);
    EXPECT_TRUE(Shown("Settings Window"));
    // Inside the window the focus moves among its buttons only; B backs out.
    Pad(GamepadButton::DPadDown);
    EXPECT_NE(FocusedName(), "Play Button");
    Pad(GamepadButton::B);
    EXPECT_FALSE(Shown("Settings Window"));
    // The stick steers too, and a held direction repeats.
    Input::FeedGamepadAxis(GamepadAxis::LeftY, 1.f);
    Seconds(1.f);
    Input::FeedGamepadAxis(GamepadAxis::LeftY, 0.f);
    Step();
    EXPECT_EQ(FocusedName(), "Play Button");
    Pad(GamepadButton::A);
    Seconds(4.f);
    EXPECT_EQ(ActiveScene(), GameScenes::GAME);
}

TEST_F(AccessibilityTest, ANameWithWASDInItIsTypedWholeIntoTheFirstRunMenu) {
    // The first-run menu opens with its name field ready; S is also "down" to the focus.
    Game::Tutorial::firstStepsEnabled = true;
    Open(GameScenes::GAME, 5);
    ASSERT_TRUE(Shown("First Run Window"));
    auto* field = Named("Name Input")->GetComponent<InputField>();
    for (const char* letter : {"S", "a", "s", "h", "a", "d", "w"}) {
        const KeyCode key = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (letter[0] | 0x20) - 'a');
        Input::FeedKey(key, true);
        EventSystem::TextInput(letter);
        Step();
        Input::FeedKey(key, false);
        Step();
    }
    EXPECT_EQ(field->text(), "Sashadw");
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(FocusedName(), "(none)");
    // Return ends the name and gives the keys back: the arrows move among the buttons.
    EventSystem::Key(UIKey::Return);
    Tap(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(EventSystem::current().wantsTextInput());
    Tap(KeyCode::DownArrow);
    EXPECT_NE(FocusedName(), "(none)");
    EXPECT_EQ(field->text(), "Sashadw");
}

TEST_F(AccessibilityTest, TheGamepadPlaysTheRightStickTurnsTheViewAndBPausesAndGoesOnAgain) {
    Open(GameScenes::GAME, 5);
    auto* follow = Camera::main()->GetComponent<ThirdPersonCamera>();
    ASSERT_NE(follow, nullptr);
    const Vector3 start = Game::GameState::instance->player->transform()->position();
    const float yaw = follow->yaw;
    Input::FeedGamepadAxis(GamepadAxis::RightX, 1.f);
    Seconds(0.5f);
    Input::FeedGamepadAxis(GamepadAxis::RightX, 0.f);
    EXPECT_NEAR(Mathf::DeltaAngle(yaw, follow->yaw), 60.f, 6.f) << "120 degrees a second at full tilt";
    Input::FeedGamepadAxis(GamepadAxis::LeftY, 1.f);
    Seconds(1.f);
    Input::FeedGamepadAxis(GamepadAxis::LeftY, 0.f);
    EXPECT_GT(glm::length(Game::GameState::instance->player->transform()->position() - start), 1.f);
    Pad(GamepadButton::B);
    EXPECT_TRUE(Shown("Pause Window"));
    // The pause window by pad: the first push lands on its first button, A presses it.
    Pad(GamepadButton::DPadDown);
    EXPECT_EQ(FocusedName(), "Continue Button");
    Pad(GamepadButton::A);
    EXPECT_FALSE(Shown("Pause Window"));
}

TEST_F(AccessibilityTest, TheMouseTakesTheFocusLookAwayFromTheKeys) {
    Open(GameScenes::GAME, 5);
    Tap(KeyCode::Escape);
    ASSERT_TRUE(Shown("Pause Window"));
    Button* resume = ButtonNamed("Continue Button");
    ASSERT_NE(resume, nullptr);
    const Color own = resume->targetGraphic.get()->color;
    Tap(KeyCode::DownArrow);
    ASSERT_EQ(FocusedName(), "Continue Button");
    ASSERT_NE(resume->targetGraphic.get()->color, own);
    // A press of the mouse beside the window, as a player reaching for the mouse would.
    Input::FeedMouseButton(0, true);
    EventSystem::Click({4.f, 4.f});
    Step();
    Input::FeedMouseButton(0, false);
    Step();
    EXPECT_EQ(FocusedName(), "(none)");
    EXPECT_EQ(resume->targetGraphic.get()->color, own);
    EXPECT_EQ(resume->transform()->localScale(), Vector3(1.f));
    // Focus, then the mouse selects another way (a click on the focused button itself).
    Tap(KeyCode::DownArrow);
    ASSERT_EQ(FocusedName(), "Continue Button");
    EventSystem::PointerMove(Mossgrove::Scenes::UiKit::ScreenCenter(resume->gameObject()));
    Input::FeedMouseButton(0, true);
    EventSystem::PointerDown(Mossgrove::Scenes::UiKit::ScreenCenter(resume->gameObject()));
    Step();
    EXPECT_EQ(FocusedName(), "(none)");
    EXPECT_EQ(resume->targetGraphic.get()->color, own);
    Input::FeedMouseButton(0, false);
}

TEST_F(AccessibilityTest, ARebindIsStoredTheNewKeyWorksAndTheOldOneNoLonger) {
    Open(GameScenes::GAME, 5);
    // Pause, settings, controls: all by keys and clicks, as a player gets there.
    Tap(KeyCode::Escape);
    ASSERT_TRUE(Shown("Pause Window"));
    Click(ButtonNamed("Settings Button"));
    Step();
    Click(ButtonNamed("Controls Button"));
    Step();
    ASSERT_TRUE(Shown("Controls Window"));
    Button* pauseKey = ButtonNamed("bindPause Keyboard");
    ASSERT_NE(pauseKey, nullptr);
    Click(pauseKey);
    Step();
    EXPECT_TRUE(Menu::Settings::RebindController::Busy());
    // F picks up by default: taken for pausing, it leaves picking up.
    Tap(KeyCode::F);
    EXPECT_FALSE(Menu::Settings::RebindController::Busy());
    EXPECT_EQ(pauseKey->GetComponentInChildren<Text>(true)->text, "F");
    const ButtonBinding* cancel = Input::bindings().button("Cancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->keys, (std::vector<KeyCode>{KeyCode::F, KeyCode::GamepadB}));
    EXPECT_EQ(Input::bindings().button("PickUp")->keys,
              (std::vector<KeyCode>{KeyCode::GamepadRightShoulder}));
    EXPECT_EQ(ButtonNamed("bindPickUp Keyboard")->GetComponentInChildren<Text>(true)->text, "\u2014");

    // The HUD's line of controls names the new key.
    Step();
    std::string line = Named("Controls")->GetComponent<Text>()->text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    EXPECT_NE(line.find("F pause"), std::string::npos) << line;
    EXPECT_EQ(line.find("Esc"), std::string::npos) << line;

    // Stored: a fresh read of the settings file has it.
    PlayerPrefs::Reload();
    const InputBindings stored = InputBindings::Load();
    EXPECT_EQ(stored.button("Cancel")->keys, cancel->keys);

    // Back out with the new key, window by window, and pause again with it; Escape no longer does.
    Tap(KeyCode::F);
    EXPECT_FALSE(Shown("Controls Window"));
    EXPECT_TRUE(Shown("Settings Window"));
    Tap(KeyCode::F);
    Tap(KeyCode::F);
    EXPECT_FALSE(Shown("Pause Window"));
    Tap(KeyCode::Escape);
    EXPECT_FALSE(Shown("Pause Window"));
    Tap(KeyCode::F);
    EXPECT_TRUE(Shown("Pause Window"));
}

TEST_F(AccessibilityTest, EscapeLeavesARebindAsItWasAndTheResetBringsBackEveryDefault) {
    Open(GameScenes::GAME, 5);
    Input::bindings().RebindButton("Jump", {KeyCode::J});
    Tap(KeyCode::Escape);
    Click(ButtonNamed("Settings Button"));
    Step();
    Click(ButtonNamed("Controls Button"));
    Step();
    Click(ButtonNamed("bindJump Keyboard"));
    Step();
    Tap(KeyCode::Escape);
    EXPECT_TRUE(Shown("Controls Window")) << "the Escape went to the rebind, not the window";
    EXPECT_EQ(Input::bindings().button("Jump")->keys, (std::vector<KeyCode>{KeyCode::J}));
    Click(ButtonNamed("Reset Bindings"));
    Step();
    EXPECT_EQ(Input::bindings().button("Jump")->keys, InputBindings::Defaults().button("Jump")->keys);
    EXPECT_EQ(ButtonNamed("bindJump Keyboard")->GetComponentInChildren<Text>(true)->text, "Space");
}

TEST_F(AccessibilityTest, ThePaletteAndTheTextSizeReachTheHudAtOnce) {
    Open(GameScenes::GAME, 5);
    engine::Image *health = nullptr, *energy = nullptr;
    for (auto* f : FindObjectsOfType<Game::AccessibilityFollower>(true))
        if (f->healthFill) {
            health = f->healthFill.get();
            energy = f->energyFill.get();
        }
    auto* coins = Named("Coins")->GetComponent<Text>();
    auto* scores = Named("Scores")->GetComponent<Text>();
    ASSERT_TRUE(health && energy && coins && scores);
    const int coinsSize = coins->fontSize, scoresSize = scores->fontSize;
    const auto& standard = Settings::AccessibilitySettings::Palette(false);
    const auto& safe = Settings::AccessibilitySettings::Palette(true);
    EXPECT_EQ(health->color, standard.health);

    // Through the controls screen's own arrows, from the pause.
    Tap(KeyCode::Escape);
    Click(ButtonNamed("Settings Button"));
    Step();
    Click(ButtonNamed("Controls Button"));
    Step();
    Click(ButtonNamed("colourBlindPalette Right"));
    Click(ButtonNamed("textSize Right"));
    Click(ButtonNamed("textSize Right"));
    Step();
    EXPECT_EQ(Named("colourBlindPalette Value")->GetComponent<Text>()->text, "Colour-blind safe");
    EXPECT_EQ(Named("textSize Value")->GetComponent<Text>()->text, "150%");
    EXPECT_EQ(health->color, safe.health);
    EXPECT_EQ(energy->color, safe.energy);
    EXPECT_EQ(coins->fontSize, coinsSize * 3 / 2);
    EXPECT_EQ(scores->fontSize, scoresSize * 3 / 2);
    // Every pair of meanings stays apart in the safe set.
    EXPECT_NE(safe.health, safe.energy);
    EXPECT_NE(safe.damageTaken, safe.damageDealt);

    // Stored, and past 150 % the size wraps back to 100 %.
    PlayerPrefs::Reload();
    EXPECT_TRUE(Settings::AccessibilitySettings::Load().colourBlindPalette);
    EXPECT_EQ(Settings::AccessibilitySettings::Load().textSizePercent, 150);
    Click(ButtonNamed("textSize Right"));
    Step();
    EXPECT_EQ(coins->fontSize, coinsSize);
    EXPECT_EQ(scores->fontSize, scoresSize);
}

TEST_F(AccessibilityTest, TheScoreKeepsAGapToItsCaptionAndTheComboAtEveryTextSize) {
    for (int percent : Settings::AccessibilitySettings::TEXT_SIZES) {
        SCOPED_TRACE(percent);
        PlayerPrefs::SetInt(Settings::AccessibilitySettings::TEXT_SIZE_KEY, percent);
        Open(GameScenes::GAME, 5);
        Named("Combo")->SetActive(true);  // shown while a combo runs
        Step();
        Canvas::ForceUpdateCanvases();
        auto* caption = Named("Scores Caption")->GetComponent<Text>();
        auto* scores = Named("Scores")->GetComponent<Text>();
        ASSERT_TRUE(caption && scores);
        ASSERT_EQ(scores->fontSize, (34 * percent + 50) / 100);
        const UIRect c = caption->rectTransform()->worldRect(), s = scores->rectTransform()->worldRect(),
                     k = Named("Combo")->GetComponent<RectTransform>()->worldRect();
        // Each box holds its text at the chosen size, and the boxes stack with room between.
        EXPECT_GE(c.height, static_cast<float>(caption->fontSize));
        EXPECT_GE(s.height, static_cast<float>(scores->fontSize));
        EXPECT_GE(c.yMin() - s.yMax(), 2.f);
        EXPECT_GE(s.yMin() - k.yMax(), 2.f);
    }
}

TEST_F(AccessibilityTest, StoredNonsenseFallsBackToTheDefaults) {
    PlayerPrefs::SetInt(Settings::AccessibilitySettings::TEXT_SIZE_KEY, 400);
    PlayerPrefs::SetInt(Settings::AccessibilitySettings::PALETTE_KEY, 7);
    const auto s = Settings::AccessibilitySettings::Load();
    EXPECT_EQ(s.textSizePercent, 100);
    EXPECT_FALSE(s.colourBlindPalette);
}

}  // namespace
