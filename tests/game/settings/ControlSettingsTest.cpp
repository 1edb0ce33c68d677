/*
 * Follows the control settings between PlayerPrefs, ControlSettings::Load and the rows of the
 * settings menu. The first test writes damaged values straight into the store and expects Load to
 * answer with the defaults. The second clicks the rows' buttons and checks that the stored keys,
 * the shown texts and the revision counter all follow. It ends by saving and reloading, so the
 * last Load shows what the next run would get.
 */
#include "game/settings/ControlSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SettingsFixture.h"
#include "game/menu/settings/ControlSettingsController.h"

using namespace engine;
using Mossgrove::Menu::Settings::ControlSettingsController;
using Mossgrove::Settings::ControlSettings;

namespace {

class ControlSettingsTest : public SettingsFixture {};

TEST_F(ControlSettingsTest, AFreshInstallHasTheDefaultsAndDamagedValuesFallBackNamingTheKey) {
    const ControlSettings fresh = ControlSettings::Load();
    EXPECT_FALSE(fresh.mouseLook);
    EXPECT_FLOAT_EQ(fresh.camSensitivity * 40.f, 15.f) << "40 px of drag turn about 15 degrees";
    EXPECT_FALSE(fresh.invertY);
    EXPECT_TRUE(fresh.aimAssist);

    struct Case {
        const char* key;
        float stored;  // written as a float for camSensitivity, as an int otherwise
    } cases[] = {
        {"camSensitivity", std::numeric_limits<float>::quiet_NaN()},
        {"camSensitivity", 100.f},
        {"camSensitivity", 0.f},
        {"mouseLook", 7.f},
        {"invertY", -1.f},
        {"aimAssist", 2.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        // Leaves just the one damaged key in the store, so the other settings have to come out as
        // on a fresh install.
        PlayerPrefs::DeleteAll();
        if (std::string(c.key) == "camSensitivity")
            PlayerPrefs::SetFloat(c.key, c.stored);
        else
            PlayerPrefs::SetInt(c.key, static_cast<int>(c.stored));
        // Made anew for each case, so a warning about an earlier value cannot satisfy this one.
        enginetest::LogCapture log;
        const ControlSettings s = ControlSettings::Load();
        EXPECT_FLOAT_EQ(s.camSensitivity, ControlSettings::DEFAULT_SENSITIVITY);
        EXPECT_EQ(s.mouseLook, fresh.mouseLook);
        // A flag is not read as "anything but 0 is on": the stored -1 for invertY has to give the
        // default, off.
        EXPECT_EQ(s.invertY, fresh.invertY);
        EXPECT_EQ(s.aimAssist, fresh.aimAssist);
        EXPECT_TRUE(log.Contains(c.key));
    }
}

TEST_F(ControlSettingsTest, TheRowsStoreEveryChangeAtOnceAndTheSpeedStopsAtItsEnds) {
    auto* go = GameObject::Create("Rows");
    // Kept inactive until the buttons and labels are set, so the controller does not start up with
    // empty rows.
    go->SetActive(false);
    auto* rows = go->AddComponent<ControlSettingsController>();
    ControlSettingsController::Row* all[] = {&rows->mouseLook, &rows->sensitivity, &rows->invertY,
                                             &rows->aimAssist};
    for (ControlSettingsController::Row* r : all) {
        r->left = GameObject::Create("Left")->AddComponent<Button>();
        r->right = GameObject::Create("Right")->AddComponent<Button>();
        r->value = GameObject::Create("Value")->AddComponent<Text>();
    }
    go->SetActive(true);
    Step();
    EXPECT_EQ(rows->mouseLook.value->text, "Sound off");  // the fixture's text for "Off"
    EXPECT_EQ(rows->sensitivity.value->text, "100%");
    EXPECT_EQ(rows->aimAssist.value->text, "Sound on");

    const int before = ControlSettings::revision();
    // Either button flips an on/off row: right turns mouseLook on, left turns invertY on, and
    // right turns aimAssist off.
    rows->mouseLook.right->onClick.Invoke();
    rows->invertY.left->onClick.Invoke();
    rows->aimAssist.right->onClick.Invoke();
    rows->sensitivity.right->onClick.Invoke();
    EXPECT_GT(ControlSettings::revision(), before) << "readers see that something changed";
    // The fallback of -1 is neither on nor off, so a key that was never written fails too.
    EXPECT_EQ(PlayerPrefs::GetInt("mouseLook", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("invertY", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("aimAssist", -1), 0);
    EXPECT_GT(PlayerPrefs::GetFloat("camSensitivity"), ControlSettings::DEFAULT_SENSITIVITY);
    EXPECT_EQ(rows->mouseLook.value->text, "Sound on");
    EXPECT_EQ(rows->aimAssist.value->text, "Sound off");

    const auto& steps = ControlSettings::SensitivitySteps();
    // Two clicks more than there are steps, so the row is pressed again at its end from wherever
    // it started. With 5 steps, 7 clicks must stay on the first and not wrap to the last.
    for (std::size_t i = 0; i < steps.size() + 2; ++i) rows->sensitivity.left->onClick.Invoke();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("camSensitivity"), steps.front());
    for (std::size_t i = 0; i < steps.size() + 2; ++i) rows->sensitivity.right->onClick.Invoke();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("camSensitivity"), steps.back());
    EXPECT_EQ(rows->sensitivity.value->text, ControlSettingsController::SensitivityText(steps.back()));

    // Stored for the next run.
    ASSERT_TRUE(PlayerPrefs::Save());
    // Replaces the values in memory with the saved ones, so the checks below do not just see the
    // clicks again.
    PlayerPrefs::Reload();
    const ControlSettings again = ControlSettings::Load();
    EXPECT_TRUE(again.mouseLook);
    EXPECT_TRUE(again.invertY);
    EXPECT_FALSE(again.aimAssist);
    EXPECT_FLOAT_EQ(again.camSensitivity, steps.back());
}

}  // namespace
