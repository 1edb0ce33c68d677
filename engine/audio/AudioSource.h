#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

// A voice: plays its clip (Play) and any number of overlapping one-shots (PlayOneShot).
// Disabling or destroying the source silences everything it plays. Playback time is real
// time: sounds play out while the game's time scale is 0 (AudioListener::pause holds them).
class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other) = default;  // a clone copies the settings, not what plays

    AudioClipPtr clip;
    float volume = 1.f;  // 0..1, a factor on everything this source plays
    // Playback-speed factor, kept within [MIN_PITCH, MAX_PITCH]: 2 plays an octave up in half
    // the time. Read every frame, so it also bends sounds already playing.
    float pitch = 1.f;
    bool loop = false;  // the clip of Play() starts again at its end (one-shots never loop)
    bool mute = false;  // silent, but time runs on and isPlaying stays true
    bool playOnAwake = false;
    bool ignoreListenerPause = false;

    static constexpr float MIN_PITCH = 0.05f;
    static constexpr float MAX_PITCH = 4.f;

    // Starts `clip` from its beginning (restarting it if it already plays).
    void Play();
    // Plays `clip` once on top of whatever plays, at volume × volumeScale (0..4).
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.f);
    // Silences the clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();

    // The clip or a one-shot is sounding (or held by the listener pause); false while paused.
    bool isPlaying() const;
    // Seconds into the clip of Play() (clip time, so it runs twice as fast at pitch 2).
    float time() const;
    // pitch after the clamp; a non-finite pitch counts as 1.
    float effectivePitch() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CanPlay(const char* what) const;
};

}  // namespace engine
