// The time-of-day and language rows of the settings window, pressed as a player would.
#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/creatures/DayTimeController.h"
#include "game/settings/LanguageSettingRow.h"
#include "game/settings/TimeOfDaySettingRow.h"

using namespace engine;
using Mossgrove::Game::DayTimeController;
using namespace Mossgrove::Settings;

namespace {

// Supplies two buttons and a value text for the test to wire into the row it makes. The stored
// hour and the language live outside these objects, so they are set before each test and cleared
// after it.
class SettingRowsTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        PlayerPrefs::DeleteKey(DayTimeController::TIME_OF_DAY_KEY);
        Localization::SetLanguage("en", false);
        left = GameObject::Create("Left")->AddComponent<Button>();
        right = GameObject::Create("Right")->AddComponent<Button>();
        value = GameObject::Create("Value")->AddComponent<Text>();
    }
    void TearDown() override {
        PlayerPrefs::DeleteKey(DayTimeController::TIME_OF_DAY_KEY);
        PlayerPrefs::DeleteKey(Localization::SETTINGS_KEY);
        // Comes after the key is deleted, so the language is not read back from the choice a test
        // stored.
        Localization::Reload();
    }
    Button* left = nullptr;
    Button* right = nullptr;
    Text* value = nullptr;
};

TEST_F(SettingRowsTest, TimeOfDayStepsThroughTheHoursBothWaysAndStoresThem) {
    GameObject* go = GameObject::Create("Row");
    // The row stays inactive until its references are filled in, so that it wakes with its buttons
    // and text already there.
    go->SetActive(false);
    auto* row = go->AddComponent<TimeOfDaySettingRow>();
    row->moveLeftButton.Reset(left);
    row->moveRightButton.Reset(right);
    row->textCurrentState.Reset(value);
    go->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(value->text, "Turning");
    // Turning is the first choice. One step right stores hour 7; of the two steps left, the first
    // returns to Turning and the second wraps to Night, hour 23.
    right->onClick.Invoke();
    EXPECT_EQ(DayTimeController::StoredHour(), 7);
    EXPECT_EQ(value->text, "Morning");
    left->onClick.Invoke();
    left->onClick.Invoke();  // wraps round to the last choice
    EXPECT_EQ(DayTimeController::StoredHour(), 23);
    EXPECT_EQ(value->text, "Night");
    // An hour stored by hand shows as the next choice after it.
    PlayerPrefs::SetInt(DayTimeController::TIME_OF_DAY_KEY, 15);
    // CurrentIndex works from the stored hour without a press. Turning is 0 and Morning is 1, and
    // 15 falls between two choices, so it counts as the later one, index 3.
    EXPECT_EQ(TimeOfDaySettingRow::CurrentIndex(), 3);
}

TEST_F(SettingRowsTest, LanguageSwitchesAtOnceAndPutsTheOtherRowsValuesIntoIt) {
    Text* soundValue = GameObject::Create("Sound Value")->AddComponent<Text>();
    soundValue->text = "On";
    Text* numberValue = GameObject::Create("Speed Value")->AddComponent<Text>();
    numberValue->text = "100%";
    GameObject* go = GameObject::Create("Row");
    go->SetActive(false);
    auto* row = go->AddComponent<LanguageSettingRow>();
    row->moveLeftButton.Reset(left);
    row->moveRightButton.Reset(right);
    row->textCurrentState.Reset(value);
    // These values belong to other rows, and valueKeys lists the keys whose text may be showing in
    // them. On matches a key and is translated; 100% matches none and has to stay as it is.
    row->valueTexts = {Ref<Text>(soundValue), Ref<Text>(numberValue)};
    row->valueKeys = {"On", "Off"};
    go->SetActive(true);
    StepFrames(1);
    EXPECT_EQ(value->text, "English");
    right->onClick.Invoke();
    EXPECT_EQ(Localization::CurrentLanguage(), "ru");
    EXPECT_EQ(value->text, "Русский");
    EXPECT_EQ(soundValue->text, Localization::GetTextByKey("On"));
    // The check above would also hold if the Russian text were the key itself, so this one proves
    // that the text changed.
    EXPECT_NE(soundValue->text, "On");
    EXPECT_EQ(numberValue->text, "100%");
    EXPECT_EQ(PlayerPrefs::GetString(Localization::SETTINGS_KEY, ""), "ru");
    right->onClick.Invoke();  // two languages: round again to English
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
    // The text held the Russian word before this press, so the row has to recognise a value in the
    // language it is leaving, not just the bare key.
    EXPECT_EQ(soundValue->text, "On");
}

}  // namespace
