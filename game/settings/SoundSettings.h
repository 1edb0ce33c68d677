#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/settings/SoundState.h"
#include "game/utils/EnumGenerator.h"

namespace Mossgrove::Settings {

// The settings row that switches all sound on or off. Either button toggles; the state is
// stored by name under "sndState" and drives the listener's volume.
class SoundSettings : public engine::Behaviour {
public:
    engine::Ref<engine::Button> moveRightButton;
    engine::Ref<engine::Button> moveLeftButton;
    engine::Ref<engine::Text> textCurrentState;
    Utils::EnumGenerator<SoundState> soundEnumerator;

    static constexpr const char* SOUND_STATE_KEY = "sndState";

    SoundSettings() = default;
    SoundSettings(const SoundSettings& other);

    // The stored state; "On" when nothing (or an unknown name) is stored.
    static SoundState CurrentSoundState();
    static void SetCurrentSoundState(SoundState state);
    // Sets the listener volume from the stored state, for start-up before the row ever shows.
    static void ApplyStoredState();

    void Start() override;
    void OnDestroy() override;
    void ChangeState();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static void ApplyVolume(SoundState state);
    void ShowState(SoundState state);
};

}  // namespace Mossgrove::Settings
