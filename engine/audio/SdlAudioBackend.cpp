#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include <cstring>

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(const AudioDeviceDesc& desc, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    // Reference-counted by SDL: the window's own SDL_Init and this one do not clash.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("SDL audio did not start");

    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    SDL_AudioSpec want{};
    want.freq = desc.frequency;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(desc.channels);
    want.samples = static_cast<Uint16>(desc.bufferFrames);
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = b.get();
    SDL_AudioSpec have{};
    // The format stays float (SDL converts if the card wants another); rate and channel count
    // follow the device so that SDL does not resample a second time.
    SDL_AudioDeviceID dev = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (dev == 0) {
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        if (error) *error = "no sound device opened: " + reason;
        return nullptr;
    }
    b->device_ = dev;
    b->frequency_ = have.freq;
    b->channels_ = have.channels;
    if (const char* d = SDL_GetCurrentAudioDriver()) b->driver_ = d;
    b->pending_.reserve(256);
    b->incoming_.reserve(256);
    // The device opens paused, so the callback cannot run before the mixer exists.
    b->mixer_ = std::make_unique<AudioMixer>(have.freq, have.channels);
    SDL_PauseAudioDevice(dev, 0);
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ == 0) return;
    // Joins SDL's audio thread: after this the callback never runs again.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Submit(std::vector<MixCommand>& commands) {
    if (commands.empty()) return;
    std::lock_guard lock(mutex_);
    for (auto& c : commands) pending_.push_back(std::move(c));
    commands.clear();
}

void SdlAudioBackend::Callback(void* user, std::uint8_t* stream, int len) {
    auto* self = static_cast<SdlAudioBackend*>(user);
    const int frames = len / static_cast<int>(sizeof(float) * self->channels_);
    self->Fill(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioBackend::Fill(float* out, int frames) {
    {
        // Only a swap under the lock: the main thread never waits for the mixing itself.
        std::lock_guard lock(mutex_);
        incoming_.swap(pending_);
    }
    // Hazard: a clip whose last owner was a finished voice is freed here, on the audio thread.
    // The clip library keeps every synthesised clip alive, so this is rare.
    mixer_->Apply(incoming_);
    mixer_->Mix(out, frames);
    framesMixed_.fetch_add(static_cast<std::uint64_t>(frames), std::memory_order_relaxed);
    lastVoices_.store(mixer_->activeVoices(), std::memory_order_relaxed);
}

}  // namespace engine
