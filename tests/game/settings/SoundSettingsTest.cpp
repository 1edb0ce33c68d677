/*
 * Drives the sound row through its two buttons and checks that the stored sndState, the listener
 * volume and the localized label move together. Each test begins with no stored choice, and a test
 * that needs one stores it before making the row or calling the static functions.
 */
#include "game/settings/SoundSettings.h"

#include <gtest/gtest.h>

#include "SettingsFixture.h"

using namespace engine;
using Mossgrove::Settings::SoundSettings;
using Mossgrove::Settings::SoundState;

namespace {

class SoundRow : public SettingsFixture {
protected:
    SoundSettings* Make() {
        auto* row = MakeRow<SoundSettings>([this](SoundSettings& r) {
            r.moveRightButton = right;
            r.moveLeftButton = left;
            r.textCurrentState = label;
        });
        // Gives the row its first frame, so a test reads the label and presses buttons only after
        // that.
        Step();
        return row;
    }
};

TEST_F(SoundRow, AFreshInstallStartsOnAndEitherButtonToggles) {
    Make();
    EXPECT_EQ(label->text, "Sound on");
    EXPECT_FLOAT_EQ(AudioListener::volume, 1.f);
    // Showing the default must not store it: the key appears only after a press.
    EXPECT_FALSE(PlayerPrefs::HasKey("sndState"));

    right->onClick.Invoke();
    EXPECT_EQ(PlayerPrefs::GetString("sndState"), "Off");
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.f);
    EXPECT_EQ(label->text, "Sound off");

    left->onClick.Invoke();
    EXPECT_EQ(PlayerPrefs::GetString("sndState"), "On");
    EXPECT_FLOAT_EQ(AudioListener::volume, 1.f);
    EXPECT_EQ(label->text, "Sound on");
    right->onClick.Invoke();
    EXPECT_EQ(label->text, "Sound off");
}

TEST_F(SoundRow, AStoredOffIsShownAppliedAndTheFirstPressTurnsSoundOn) {
    SoundSettings::SetCurrentSoundState(SoundState::Off);
    PlayerPrefs::Reload();  // a later run
    Make();
    EXPECT_EQ(label->text, "Sound off");
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.f);
    left->onClick.Invoke();
    EXPECT_EQ(SoundSettings::CurrentSoundState(), SoundState::On);
    EXPECT_FLOAT_EQ(AudioListener::volume, 1.f);
}

TEST_F(SoundRow, AnUnknownStoredNameCountsAsOn) {
    PlayerPrefs::SetString("sndState", "off");  // names are case-sensitive
    // The capture has to exist before the read, because reading the bad name is what logs the
    // message.
    enginetest::LogCapture log;
    EXPECT_EQ(SoundSettings::CurrentSoundState(), SoundState::On);
    EXPECT_TRUE(log.Contains("sndState"));
}

TEST_F(SoundRow, TheStoredStateCanBeAppliedBeforeTheRowShows) {
    SoundSettings::SetCurrentSoundState(SoundState::Off);
    // No row exists here, so the stored state reaches the listener through this static call alone.
    SoundSettings::ApplyStoredState();
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.f);
}

}  // namespace
