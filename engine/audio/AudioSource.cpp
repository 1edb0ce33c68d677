/*
 * Passes playback requests for one source to the AudioSystem, naming itself as the owner of the
 * voices. Play and PlayOneShot go through CanPlay and expect a current engine; the other calls use
 * FindSystem and do nothing, or answer false or 0, when there is none.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
AudioSystem* FindSystem() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindSubsystem<AudioSystem>() : nullptr;
}
}  // namespace

// Non-finite values are caught first because clamp would hand NaN back unchanged.
float AudioSource::effectivePitch() const {
    if (!std::isfinite(pitch)) return 1.f;
    return std::clamp(pitch, MIN_PITCH, MAX_PITCH);
}

bool AudioSource::CanPlay(const char* what) const {
    if (enabled() && gameObject() && gameObject()->activeInHierarchy()) return true;
    Debug::LogWarning(fmt::format("AudioSource on '{}' is disabled: {} ignored",
                                  gameObject() ? gameObject()->name : std::string("?"), what));
    return false;
}

void AudioSource::Play() {
    if (!clip || !CanPlay("Play")) return;
    auto& sys = Engine::Current().GetSubsystem<AudioSystem>();
    // Comes before StartVoice so that it cannot touch the voice about to start.
    sys.StopVoices(*this, false);
    sys.StartVoice(*this, clip, 1.f, false);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay("PlayOneShot")) return;
    // Unlike Play, this makes no StopVoices call first.
    Engine::Current().GetSubsystem<AudioSystem>().StartVoice(*this, oneShot, volumeScale, true);
}

void AudioSource::Stop() {
    if (AudioSystem* sys = FindSystem()) sys->StopVoices(*this, true);
}

void AudioSource::Pause() {
    if (AudioSystem* sys = FindSystem()) sys->SetPaused(*this, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* sys = FindSystem()) sys->SetPaused(*this, false);
}

bool AudioSource::isPlaying() const {
    AudioSystem* sys = FindSystem();
    return sys && sys->IsPlaying(*this);
}

float AudioSource::time() const {
    AudioSystem* sys = FindSystem();
    return sys ? sys->ClipTime(*this) : 0.f;
}

void AudioSource::OnEnable() {
    // Runs at every enable, so a source switched off and on again calls Play once more.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
