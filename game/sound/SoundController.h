#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace engine {
class ClipLibrary;
class GameObject;
}  // namespace engine

namespace Mossgrove::Sound {

// Plays sound effects by name on a fixed set of voices. The first idle voice takes a request;
// when every voice is busy the request is dropped (no queue, no stealing), and a name without a
// clip plays nothing.
class SoundController : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::AudioSource>> sources;  // the voices
    std::vector<engine::AudioClipPtr> sounds;               // each clip's name is its sound name
    std::unordered_map<std::string, engine::AudioClipPtr> soundDictionary;

    // The sound component of the current scene: the one that woke last.
    static SoundController* Instance() { return instance_.get(); }

    // volume 0..1 on the voice, pitch a playback-speed factor (1 = normal). The pitch stays on
    // the voice until its next use.
    void Play(const std::string& sound, float volume, float pitch);

    void Awake() override;

    // A sound object with `voices` voices as children and every clip of `clips`, awake and ready.
    static SoundController* Create(const std::string& name, int voices, const engine::ClipLibrary& clips);

protected:
    // A cloned sound object plays on its own voices.
    void RemapReferences(const engine::CloneMap& map) override {
        for (auto& s : sources) map.Remap(s);
    }

private:
    static inline engine::Ref<SoundController> instance_;
};

}  // namespace Mossgrove::Sound
