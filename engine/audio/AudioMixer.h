#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Renders the voices into interleaved float frames. Owned by one thread at a time (the device's
// callback, or a test); commands arrive through Apply. Gains glide over a few milliseconds so
// volume changes and stops do not click, and a soft limiter keeps the sum inside [-1, 1].
class AudioMixer {
public:
    AudioMixer(int outputFrequency, int channels);

    // Consumes the commands (the vector is left empty, its capacity kept).
    void Apply(std::vector<MixCommand>& commands);
    void Mix(float* out, int frames);

    int activeVoices() const { return static_cast<int>(voices_.size()); }
    int outputFrequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Samples above this level are bent toward 1 instead of being cut off.
    static constexpr float LIMITER_KNEE = 0.75f;
    static float SoftClip(float x);

private:
    struct Voice {
        std::uint64_t id;
        AudioClipPtr clip;
        double position;  // in clip samples
        float gain, targetGain;
        float rate;
        bool loop, paused, ignorePause, stopping;
    };
    Voice* Find(std::uint64_t id);
    // Adds one voice into the mono scratch buffer; false once it has ended.
    bool Render(Voice& v, float* mono, int frames);

    int frequency_;
    int channels_;
    float gainStep_;  // per output frame: a full 0..1 glide takes ~5 ms
    float master_ = 1.f, masterTarget_ = 1.f;
    bool listenerPaused_ = false;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
};

}  // namespace engine
