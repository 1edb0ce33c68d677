#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

struct AudioDeviceDesc {
    int frequency = AudioClip::DEFAULT_FREQUENCY;  // asked for; the device may choose another
    int bufferFrames = 1024;                       // ~23 ms at 44.1 kHz
    int channels = 2;
};

// The sound card through SDL2. SDL's audio thread runs the mixer in its callback; the main
// thread hands commands over through one mutex-guarded queue that the callback swaps out.
// The driver is SDL's choice (SDL_AUDIODRIVER=dummy gives a silent device that still runs).
class SdlAudioBackend final : public AudioBackend {
public:
    // Null with the reason in *error when SDL audio cannot start or no device opens.
    static std::unique_ptr<SdlAudioBackend> Open(const AudioDeviceDesc& desc, std::string* error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* name() const override { return "sdl"; }
    void Submit(std::vector<MixCommand>& commands) override;

    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // What the callback has done so far (read from any thread; for diagnostics and tests).
    std::uint64_t framesMixed() const { return framesMixed_.load(std::memory_order_relaxed); }
    int voicesAtLastCallback() const { return lastVoices_.load(std::memory_order_relaxed); }
    const std::string& driverName() const { return driver_; }

private:
    SdlAudioBackend() = default;
    static void Callback(void* user, std::uint8_t* stream, int len);
    void Fill(float* out, int frames);

    std::uint32_t device_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    std::string driver_;
    std::mutex mutex_;                   // guards pending_
    std::vector<MixCommand> pending_;    // main thread -> callback
    std::vector<MixCommand> incoming_;   // callback only
    std::unique_ptr<AudioMixer> mixer_;  // callback only once the device runs
    std::atomic<std::uint64_t> framesMixed_{0};
    std::atomic<int> lastVoices_{0};
};

}  // namespace engine
