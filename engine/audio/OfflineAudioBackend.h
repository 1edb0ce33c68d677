#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

// Mixes on request into memory instead of a device: tests listen to what would be played,
// and a recorder could write it to a file.
class OfflineAudioBackend final : public AudioBackend {
public:
    explicit OfflineAudioBackend(int frequency = AudioClip::DEFAULT_FREQUENCY, int channels = 1)
        : mixer_(frequency, channels) {}
    const char* name() const override { return "offline"; }
    void Submit(std::vector<MixCommand>& commands) override { mixer_.Apply(commands); }
    // The next `frames` frames of output, interleaved.
    std::vector<float> Render(int frames);
    const AudioMixer& mixer() const { return mixer_; }

private:
    AudioMixer mixer_;
};

}  // namespace engine
