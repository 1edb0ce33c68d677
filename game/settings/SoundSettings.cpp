/*
 * Turns all sound on or off through the listener's volume and remembers the choice by name. Start
 * reads the stored state, shows and applies it and hooks both buttons to ChangeState, which
 * stores, applies and shows the next state. ApplyStoredState does the volume part alone and needs
 * no row.
 */
#include "game/settings/SoundSettings.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/settings/Localized.h"

namespace Mossgrove::Settings {

// soundEnumerator is not copied, as Start builds a fresh one for each row.
SoundSettings::SoundSettings(const SoundSettings& other)
    : engine::Behaviour(other),
      moveRightButton(other.moveRightButton),
      moveLeftButton(other.moveLeftButton),
      textCurrentState(other.textCurrentState) {}

void SoundSettings::RemapReferences(const engine::CloneMap& map) {
    map.Remap(moveRightButton);
    map.Remap(moveLeftButton);
    map.Remap(textCurrentState);
}

SoundState SoundSettings::CurrentSoundState() {
    const std::string stored = engine::PlayerPrefs::GetString(SOUND_STATE_KEY, "On");
    if (auto state = Utils::EnumParse<SoundState>(stored)) return *state;
    engine::Debug::LogWarning("stored setting sndState holds '" + stored +
                              "', not On or Off; sound stays on");
    return SoundState::On;
}

void SoundSettings::SetCurrentSoundState(SoundState state) {
    // The name written here is the one CurrentSoundState parses, so renaming an entry of the
    // enum's names would turn old stored values into unknown ones, which read as On.
    engine::PlayerPrefs::SetString(SOUND_STATE_KEY, std::string(Utils::EnumName(state)));
}

void SoundSettings::ApplyVolume(SoundState state) {
    engine::AudioListener::volume = state == SoundState::On ? 1.f : 0.f;
}

void SoundSettings::ApplyStoredState() {
    ApplyVolume(CurrentSoundState());
}

void SoundSettings::ShowState(SoundState state) {
    // The enum's name doubles as the localization key.
    if (auto* text = textCurrentState.get()) text->text = Localized(std::string(Utils::EnumName(state)));
}

void SoundSettings::Start() {
    soundEnumerator = Utils::EnumGenerator<SoundState>();
    const SoundState state = CurrentSoundState();
    ShowState(state);
    ApplyVolume(state);
    if (auto* b = moveRightButton.get()) b->onClick.AddListener(this, &SoundSettings::ChangeState);
    if (auto* b = moveLeftButton.get()) b->onClick.AddListener(this, &SoundSettings::ChangeState);
    // The cycler starts before On: step over it so the first press gives Off.
    if (state == SoundState::On) soundEnumerator.GetNext();
}

void SoundSettings::OnDestroy() {
    if (auto* b = moveRightButton.get()) b->onClick.RemoveListener(this, &SoundSettings::ChangeState);
    if (auto* b = moveLeftButton.get()) b->onClick.RemoveListener(this, &SoundSettings::ChangeState);
}

void SoundSettings::ChangeState() {
    // The state comes from the cycler and not from the store, so a change made elsewhere through
    // SetCurrentSoundState does not shift what the next press gives.
    const SoundState state = soundEnumerator.GetNext();
    SetCurrentSoundState(state);
    ApplyVolume(state);
    ShowState(state);
}

}  // namespace Mossgrove::Settings
