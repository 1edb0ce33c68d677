/*
 * Keeps a main-thread clock for each sounding voice and turns changes into commands for the mixer.
 * Starting, stopping and pausing edit the voice list and queue commands, which Flush hands to the
 * backend as one batch. At frame begin the positions advance by real time and ended voices drop
 * out; at frame end, settings that differ from what was last sent go out as updates. Whatever
 * fills the queue also flushes it, so no command waits for a later call.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// std::clamp passes a NaN straight through, since comparisons with it are false, so it has to be
// replaced before the clamp.
float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// A muted voice gets gain 0 rather than a stop, so its clock runs on. The result may exceed 1:
// volume 0.5 at scale 4 gives 2.
float VoiceGain(const AudioSource& s, float volumeScale) {
    if (s.mute) return 0.f;
    return std::clamp(Finite(s.volume, 0.f), 0.f, 1.f) * volumeScale;
}

float ListenerVolume() {
    return std::clamp(Finite(AudioListener::volume, 0.f), 0.f, 1.f);
}
}  // namespace

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::OpenDevice(const AudioDeviceDesc& desc) {
    std::string error;
    auto sdl = SdlAudioBackend::Open(desc, &error);
    if (!sdl) {
        Debug::LogWarning("Audio: " + error + "; sound is off (null backend)");
        SetBackend(std::make_unique<NullAudioBackend>());
        return false;
    }
    // Logged before the move below, after which sdl is null.
    Debug::Log(fmt::format("Audio: {} device at {} Hz, {} channel(s)", sdl->driverName(), sdl->frequency(),
                           sdl->channels()));
    SetBackend(std::move(sdl));
    return true;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Keeps backend_ non-null, which Flush and backend() rely on without a check.
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    // The listener volume is clamped to 0..1 and can't equal -1, so the next SyncListener sends
    // volume and pause again, whatever they are.
    sentMaster_ = -1.f;
    for (Voice& v : voices_) {
        // A voice whose source is gone is not restarted; OnFrameBegin removes it.
        if (AudioSource* s = v.source.get()) commands_.push_back(StartCommand(v, *s));
    }
    Flush();
}

MixCommand AudioSystem::StartCommand(const Voice& v, const AudioSource& s) const {
    MixCommand c;
    c.kind = MixCommand::Kind::Start;
    c.voice = v.id;
    c.clip = v.clip;
    c.position = v.position;
    c.gain = VoiceGain(s, v.volumeScale);
    c.rate = s.effectivePitch();
    c.loop = !v.oneShot && s.loop;
    c.paused = v.paused;
    c.ignorePause = s.ignoreListenerPause;
    return c;
}

void AudioSystem::StartVoice(AudioSource& source, const AudioClipPtr& clip, float volumeScale, bool oneShot) {
    if (!clip) return;
    Voice v;
    v.id = ++nextVoiceId_;
    v.source = Ref<AudioSource>(&source);
    v.sourceId = source.GetInstanceID();
    v.clip = clip;
    const float scale = std::clamp(Finite(volumeScale, 0.f), 0.f, 4.f);
    v.volumeScale = scale;
    v.oneShot = oneShot;
    MixCommand c = StartCommand(v, source);
    // The start command already carries these values, so SendVoiceChanges stays quiet until one of
    // them changes.
    v.sentGain = c.gain;
    v.sentRate = c.rate;
    v.sentLoop = c.loop;
    v.sentPaused = c.paused;
    // An empty clip still counts as played (the event fires) but never holds the voice.
    const bool audible = clip->samples() > 0;
    if (audible) {
        // Queued ahead of the start, so a listener change made this frame precedes the new sound
        // in the batch.
        SyncListener();
        voices_.push_back(std::move(v));
        commands_.push_back(std::move(c));
        Flush();
    }
    soundPlayed.Invoke(clip->name(), std::clamp(Finite(source.volume, 0.f), 0.f, 1.f) * scale,
                       source.effectivePitch());
}

void AudioSystem::StopVoices(const AudioSource& source, bool oneShots) {
    const int id = source.GetInstanceID();
    // The predicate queues a stop as it removes, which works because std::erase_if calls it
    // exactly once per voice.
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.sourceId != id || (v.oneShot && !oneShots)) return false;
        MixCommand c;
        c.kind = MixCommand::Kind::Stop;
        c.voice = v.id;
        commands_.push_back(c);
        return true;
    });
    Flush();
}

void AudioSystem::SetPaused(const AudioSource& source, bool paused) {
    for (Voice& v : voices_)
        if (v.sourceId == source.GetInstanceID()) v.paused = paused;
    SendVoiceChanges();
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    const int id = source.GetInstanceID();
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.sourceId == id && !v.paused; });
}

float AudioSystem::ClipTime(const AudioSource& source) const {
    for (const Voice& v : voices_)
        if (v.sourceId == source.GetInstanceID() && !v.oneShot) return static_cast<float>(v.position);
    return 0.f;
}

void AudioSystem::OnFrameBegin(float unscaledDt) {
    // With 0 as the first argument, std::max turns a NaN into 0 as well as a negative step.
    const double dt = std::max(0.f, unscaledDt);
    std::erase_if(voices_, [&](Voice& v) {
        const AudioSource* s = v.source.get();
        if (!s) {
            // Deleted without its OnDestroy having run (engine teardown): silence it here.
            MixCommand c;
            c.kind = MixCommand::Kind::Stop;
            c.voice = v.id;
            commands_.push_back(c);
            return true;
        }
        if (v.paused || (AudioListener::pause && !s->ignoreListenerPause)) return false;
        v.position += dt * s->effectivePitch();
        const double length = v.clip->length();
        if (v.position < length) return false;
        if (!v.oneShot && s->loop) {
            // Keeps the overshoot so that loops don't drift: 2.03 s into a 2 s clip becomes 0.03.
            // The length can't be 0 here, because StartVoice stores no voice for an empty clip.
            v.position = std::fmod(v.position, length);
            return false;
        }
        // Ended by itself: the mixer reaches the same end on its own.
        return true;
    });
    Flush();
}

void AudioSystem::SendVoiceChanges() {
    for (Voice& v : voices_) {
        const AudioSource* s = v.source.get();
        if (!s) continue;
        const float gain = VoiceGain(*s, v.volumeScale);
        const float rate = s->effectivePitch();
        const bool loop = !v.oneShot && s->loop;
        // Exact comparison is enough, since unchanged settings compute to the same floats. An
        // update carries all four values even when one changed.
        if (gain == v.sentGain && rate == v.sentRate && loop == v.sentLoop && v.paused == v.sentPaused)
            continue;
        MixCommand c;
        c.kind = MixCommand::Kind::Update;
        c.voice = v.id;
        c.gain = v.sentGain = gain;
        c.rate = v.sentRate = rate;
        c.loop = v.sentLoop = loop;
        c.paused = v.sentPaused = v.paused;
        commands_.push_back(c);
    }
    SyncListener();
    Flush();
}

void AudioSystem::SyncListener() {
    const float master = ListenerVolume();
    if (master == sentMaster_ && AudioListener::pause == sentPause_) return;
    MixCommand c;
    c.kind = MixCommand::Kind::Master;
    c.gain = sentMaster_ = master;
    c.paused = sentPause_ = AudioListener::pause;
    commands_.push_back(c);
}

void AudioSystem::OnFrameEnd() {
    SendVoiceChanges();
}

void AudioSystem::Flush() {
    if (!commands_.empty()) backend_->Submit(commands_);
    // Cleared whether or not the backend emptied the list, so no command goes out twice.
    commands_.clear();
}

void AudioSystem::OnShutdown() {
    voices_.clear();
    commands_.clear();
    // Closes the device now, while the engine still stands.
    backend_ = std::make_unique<NullAudioBackend>();
}

}  // namespace engine
