#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class AudioSource;

// Keeps time for every playing voice on the main thread and tells the backend what to mix.
// Whether a source is playing is decided here, from the engine's frame time, with every backend
// alike: a game that asks isPlaying gets the same answer with a sound card, without one, and in
// a replay. The device's mixer follows the same commands and may end a sound a few milliseconds
// earlier or later than this clock says.
//
// Created on demand by Engine::GetSubsystem<AudioSystem>(), with the null backend; the
// executable calls OpenDevice once to hear anything.
class AudioSystem final : public Subsystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    // Opens the sound device. When SDL audio or the device cannot start (no sound card, CI),
    // the null backend stays, one line is logged, and false is returned.
    bool OpenDevice(const AudioDeviceDesc& desc = {});
    // Replaces the backend (tests listen through an OfflineAudioBackend). Playing voices are
    // restarted on the new backend from where they are.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }
    std::string_view backendName() const { return backend_->name(); }
    int playingVoices() const { return static_cast<int>(voices_.size()); }

    // Raised whenever a source starts a clip: clip name, volume (source volume × one-shot
    // scale) and pitch. Raised for muted sources and at listener volume 0 too.
    Event<const std::string&, float, float> soundPlayed;

    // --- used by AudioSource ---
    void StartVoice(AudioSource& source, const AudioClipPtr& clip, float volumeScale, bool oneShot);
    // Stops the source's clip voice, and its one-shots too when oneShots is set.
    void StopVoices(const AudioSource& source, bool oneShots);
    void SetPaused(const AudioSource& source, bool paused);
    bool IsPlaying(const AudioSource& source) const;
    float ClipTime(const AudioSource& source) const;

    // Early, so that a sound started during a frame has its first step at the next frame begin.
    int order() const override { return -50; }
    // Advances every voice by the frame's real time and drops the ones that ended.
    void OnFrameBegin(float unscaledDt) override;
    // Sends this frame's changes of volume, pitch, mute, loop and the listener to the mixer.
    void OnFrameEnd() override;
    void OnShutdown() override;

private:
    struct Voice {
        std::uint64_t id;
        Ref<AudioSource> source;
        int sourceId;
        AudioClipPtr clip;
        float volumeScale;
        bool oneShot;
        bool paused = false;
        double position = 0.0;  // seconds of clip time
        // What the mixer was last told.
        float sentGain = -1.f, sentRate = -1.f;
        bool sentLoop = false, sentPaused = false;
    };
    MixCommand StartCommand(const Voice& v, const AudioSource& s) const;
    void SendVoiceChanges();
    // Queues the listener's volume and pause when they changed since the mixer last heard.
    void SyncListener();
    void Flush();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<MixCommand> commands_;
    std::uint64_t nextVoiceId_ = 0;
    float sentMaster_ = -1.f;
    bool sentPause_ = false;
};

}  // namespace engine
