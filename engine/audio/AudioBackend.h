#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// What the main thread tells the mixer. Voices are named by ids that are never reused, so a
// late command for a voice the mixer already finished is simply ignored.
struct MixCommand {
    enum class Kind : std::uint8_t { Start, Update, Stop, StopAll, Master };
    Kind kind = Kind::Update;
    std::uint64_t voice = 0;
    AudioClipPtr clip;         // Start
    double position = 0.0;     // Start: seconds into the clip
    float gain = 1.f;          // Start/Update: voice gain; Master: listener volume
    float rate = 1.f;          // Start/Update: pitch (playback-speed factor)
    bool loop = false;         // Start/Update
    bool paused = false;       // Start/Update: this voice; Master: the listener pause
    bool ignorePause = false;  // Start: keeps playing while the listener is paused
};

// Where the mixed sound goes: a device, nowhere, or a buffer for tests.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Takes every command (the vector is left empty). Called on the main thread only.
    virtual void Submit(std::vector<MixCommand>& commands) = 0;
};

// Headless: the sound is not rendered; the audio system still keeps time for every voice.
class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    void Submit(std::vector<MixCommand>& commands) override { commands.clear(); }
};

}  // namespace engine
