/*
 * Tests that key bindings can be changed, are stored in the player settings and survive a restart,
 * and that bad stored data is reported and passed over. The fixture points the settings at a
 * folder of its own. JumpsOn then taps a key in a running engine and reports whether a script saw
 * "Jump", so the bindings are judged by their effect rather than by their stored form.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "EngineTest.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Each case gets its own settings file.
class Bindings : public ::testing::Test {
protected:
    Bindings() {
        // The process id and test name keep test processes running at the same time out of each
        // other's settings.
        dir = fs::temp_directory_path() / ("engine-input-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        Application::SetDataPath(dir.string());
        // Must follow the new data path, so that settings held from before are replaced by those
        // of the empty folder.
        PlayerPrefs::Reload();
        Debug::SetQuiet(true);
    }
    ~Bindings() override {
        Application::SetDataPath("");
        PlayerPrefs::Reload();
        Debug::ReopenFile();
        fs::remove_all(dir);
        Debug::SetQuiet(false);
    }
    // A frame in which k is tapped; what a script saw of "Jump" in it.
    static bool JumpsOn(KeyCode k) {
        struct Probe : Behaviour {
            bool jumped = false;
            // Two frames are stepped, and button-down holds for a single frame, so a press seen in
            // either one is remembered.
            void Update() override { jumped = jumped || Input::GetButtonDown("Jump"); }
        };
        GameObject* go = GameObject::Create("Probe");
        auto* probe = go->AddComponent<Probe>();
        Input::TapKey(k);
        Engine::Current().StepFrames(2, 1.f / 60);
        const bool jumped = probe->jumped;
        Destroy(go);
        return jumped;
    }
    fs::path dir;
};

TEST_F(Bindings, RebindsSurviveARestart) {
    {
        // The scope ends this engine before the next is made, so what the second one knows has to
        // come from the stored settings.
        Engine e;
        EXPECT_TRUE(JumpsOn(KeyCode::Space));
        Input::bindings().RebindButton("Jump", {KeyCode::J, KeyCode::GamepadA});
        Input::bindings().RebindAxis("Horizontal", {KeyCode::Q}, {KeyCode::E});
        EXPECT_TRUE(JumpsOn(KeyCode::J)) << "takes effect at once";
        EXPECT_FALSE(JumpsOn(KeyCode::Space));
    }
    PlayerPrefs::Reload();  // as if the game started again
    {
        Engine e;
        EXPECT_TRUE(JumpsOn(KeyCode::J));
        EXPECT_FALSE(JumpsOn(KeyCode::Space));
        Input::FeedKey(KeyCode::E, true);
        // Half a second with the key held gives the axis time to rise to its full value.
        e.StepFrames(30, 1.f / 60);
        EXPECT_EQ(Input::GetAxis("Horizontal"), 1.f);
        const AxisBinding* h = Input::bindings().axis("Horizontal");
        ASSERT_TRUE(h);
        // RebindAxis was given only keys, so the axis must keep the stick it had by default.
        EXPECT_EQ(h->gamepadAxis, GamepadAxis::LeftX) << "the stick stays bound";
        // Only what differs from the defaults is stored.
        const std::string stored = PlayerPrefs::GetString(InputBindings::PREFS_KEY);
        EXPECT_NE(stored.find("\"J\""), std::string::npos) << stored;
        EXPECT_EQ(stored.find("Fire1"), std::string::npos) << stored;

        Input::bindings().ResetToDefaults();
        EXPECT_FALSE(PlayerPrefs::HasKey(InputBindings::PREFS_KEY));
        EXPECT_TRUE(JumpsOn(KeyCode::Space));
    }
}

// A hand-edited or damaged setting never stops the game: bad entries are named and skipped.
TEST_F(Bindings, BadStoredBindingsAreSkippedWithAClearMessage) {
    // Printed back in the log line, this once overflowed the stack at every start.
    const std::string deep =
        R"({"buttons": {"Jump": [)" + std::string(200000, '[') + std::string(200000, ']') + "]}}";
    // Where only one entry is bad, the others still apply: in the "Vertical" case Jump is bound to
    // J although the axis, with a negative side only, is rejected. The last case points into deep,
    // which therefore has to outlive this array.
    struct Case {
        const char* stored;
        const char* logged;  // part of the one log line
        KeyCode jump;        // what Jump is bound to afterwards
    } cases[] = {
        {"{not json", "input.bindings", KeyCode::Space},
        {R"({"buttons": {"Jump": ["Spaec"]}})", "buttons.Jump[0]", KeyCode::Space},
        {R"({"buttons": {"Jump": "J"}})", "buttons.Jump", KeyCode::Space},
        {R"({"buttons": {"Jump": ["J"]}, "axes": {"Vertical": {"negative": ["S"]}}})", "axes.Vertical",
         KeyCode::J},
        {R"({"buttons": [1, 2]})", "buttons", KeyCode::Space},
        {deep.c_str(), "input.bindings", KeyCode::Space},
    };
    for (const auto& c : cases) {
        // The setting is written before the engine exists, and the log capture starts before it
        // too, so a message logged while the engine starts is counted. Each pass overwrites the
        // previous setting.
        PlayerPrefs::SetString(InputBindings::PREFS_KEY, c.stored);
        enginetest::LogCapture log;
        Engine e;
        EXPECT_TRUE(JumpsOn(c.jump)) << c.stored;
        ASSERT_EQ(log.lines.size(), 1u) << c.stored;
        EXPECT_NE(log.lines[0].find(c.logged), std::string::npos) << log.lines[0];
    }
}

TEST(KeyCodes, NamesRoundTrip) {
    for (int i = 1; i < KEY_COUNT; ++i) {
        const auto k = static_cast<KeyCode>(i);
        EXPECT_EQ(ParseKeyCode(KeyCodeName(k)), k) << KeyCodeName(k);
    }
    // Names are matched with their case, so the lower-case form is not accepted.
    EXPECT_FALSE(ParseKeyCode("space"));
    EXPECT_EQ(MouseButtonKey(5), KeyCode::None);
    EXPECT_EQ(GamepadButtonKey(GamepadButton::DPadRight), KeyCode::GamepadDPadRight);
}

}  // namespace
