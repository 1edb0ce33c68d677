/*
 * Mixes many voices into one mono signal and copies it to every output channel. Apply turns queued
 * commands into changes of the voices and the master targets; Mix then works in chunks, letting
 * Render add each voice to the scratch buffer, dropping those that ended, and passing the sum
 * through the master gain and SoftClip. Gain changes only set targets, which the mixing loops
 * approach by gainStep_ per frame. Nothing here locks, so Apply and Mix must not overlap.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(int outputFrequency, int channels)
    : frequency_(std::max(outputFrequency, 1)), channels_(std::max(channels, 1)) {
    // At 48000 Hz this is 1 / 240, so a glide from 0 to 1 takes 240 frames.
    gainStep_ = 1.f / (0.005f * static_cast<float>(frequency_));
    // Reserved so that the audio thread does not allocate in the usual case.
    voices_.reserve(64);
    scratch_.resize(4096);
}

float AudioMixer::SoftClip(float x) {
    const float a = std::fabs(x);
    if (a <= LIMITER_KNEE) return x;
    // Continuous in value and slope at the knee, and never reaching 1.
    const float over = (a - LIMITER_KNEE) / (1.f - LIMITER_KNEE);
    // An x of 1 gives over = 1 and a tanh of about 0.762, so the result is about 0.94.
    const float bent = LIMITER_KNEE + (1.f - LIMITER_KNEE) * std::tanh(over);
    return x < 0 ? -bent : bent;
}

AudioMixer::Voice* AudioMixer::Find(std::uint64_t id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void AudioMixer::Apply(std::vector<MixCommand>& commands) {
    for (auto& c : commands) {
        switch (c.kind) {
            case MixCommand::Kind::Start: {
                if (!c.clip || c.clip->samples() == 0) break;
                const double pos = c.position * c.clip->frequency();
                // gain and targetGain both start at c.gain, so a new voice begins at its level at
                // once, without a glide.
                voices_.push_back(Voice{c.voice, std::move(c.clip), pos, c.gain, c.gain, c.rate, c.loop,
                                        c.paused, c.ignorePause, false});
                break;
            }
            case MixCommand::Kind::Update:
                // A stopping voice ignores updates, since a new target gain would undo its fade
                // and keep it alive.
                if (Voice* v = Find(c.voice); v && !v->stopping) {
                    v->targetGain = c.gain;
                    v->rate = c.rate;
                    v->loop = c.loop;
                    v->paused = c.paused;
                }
                break;
            case MixCommand::Kind::Stop:
                if (Voice* v = Find(c.voice)) {
                    v->stopping = true;
                    v->targetGain = 0.f;
                }
                break;
            case MixCommand::Kind::StopAll:
                for (auto& v : voices_) {
                    v.stopping = true;
                    v.targetGain = 0.f;
                }
                break;
            case MixCommand::Kind::Master:
                masterTarget_ = c.gain;
                listenerPaused_ = c.paused;
                break;
        }
    }
    commands.clear();
}

bool AudioMixer::Render(Voice& v, float* mono, int frames) {
    const auto& data = v.clip->data();
    const auto n = static_cast<double>(data.size());
    // A 22050 Hz clip at rate 1 on a 44100 Hz output moves 0.5 clip samples per frame, so from a
    // whole position every other frame falls between two samples.
    const double step = static_cast<double>(v.rate) * v.clip->frequency() / frequency_;
    for (int i = 0; i < frames; ++i) {
        if (v.gain != v.targetGain) {
            v.gain = v.gain < v.targetGain ? std::min(v.gain + gainStep_, v.targetGain)
                                           : std::max(v.gain - gainStep_, v.targetGain);
        }
        if (v.stopping && v.gain <= 0.f) return false;
        if (v.position >= n) {
            if (!v.loop) return false;
            // fmod keeps the overshoot: position 100.5 in a clip of 100 samples goes on at 0.5, so
            // the loop does not drift.
            v.position = std::fmod(v.position, n);
        }
        // Linear interpolation; past the last sample the clip fades to silence (or wraps when looping).
        const auto i0 = static_cast<std::size_t>(v.position);
        const float frac = static_cast<float>(v.position - static_cast<double>(i0));
        const float s0 = data[i0];
        const float s1 = i0 + 1 < data.size() ? data[i0 + 1] : (v.loop ? data[0] : 0.f);
        mono[i] += v.gain * (s0 + (s1 - s0) * frac);
        v.position += step;
    }
    return true;
}

void AudioMixer::Mix(float* out, int frames) {
    int done = 0;
    while (done < frames) {
        const int chunk = std::min(frames - done, static_cast<int>(scratch_.size()));
        float* mono = scratch_.data();
        std::fill(mono, mono + chunk, 0.f);
        for (std::size_t i = 0; i < voices_.size();) {
            Voice& v = voices_[i];
            const bool held = v.paused || (listenerPaused_ && !v.ignorePause);
            // A held voice that is told to stop is silent already: it can go at once.
            const bool ended = held ? v.stopping : !Render(v, mono, chunk);
            if (ended) {
                // The last voice takes the freed slot, so i stays put and that voice is handled
                // next; the order of voices is not kept.
                voices_[i] = std::move(voices_.back());
                voices_.pop_back();
                continue;
            }
            ++i;
        }
        float* dst = out + static_cast<std::ptrdiff_t>(done) * channels_;
        for (int f = 0; f < chunk; ++f) {
            // Stepped once per output frame, after the voices are summed, so the glide keeps its
            // speed however many voices play.
            if (master_ != masterTarget_) {
                master_ = master_ < masterTarget_ ? std::min(master_ + gainStep_, masterTarget_)
                                                  : std::max(master_ - gainStep_, masterTarget_);
            }
            const float s = SoftClip(mono[f] * master_);
            for (int c = 0; c < channels_; ++c) *dst++ = s;
        }
        done += chunk;
    }
}

}  // namespace engine
