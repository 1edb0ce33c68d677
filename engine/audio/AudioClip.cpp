/*
 * Turns raw samples into a finished clip. FromInt16 only converts to float and hands over to
 * Create, which brings frequency and samples into range before the clip goes out as const.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                                   int frequency) {
    // make_shared cannot reach the private constructor, hence the plain new.
    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    if (frequency <= 0) {
        Debug::LogError(fmt::format("AudioClip '{}': frequency {} is not positive, using {}", name, frequency,
                                    DEFAULT_FREQUENCY));
        frequency = DEFAULT_FREQUENCY;
    }
    // Finiteness is tested first because clamp lets NaN through, and a single NaN would spread
    // into the mixer's sums.
    for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.f, 1.f) : 0.f;
    clip->name_ = std::move(name);
    clip->frequency_ = frequency;
    clip->data_ = std::move(samples);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name, std::span<const std::int16_t> samples,
                                                      int frequency) {
    std::vector<float> f(samples.size());
    // 32768 so that -32768 maps to exactly -1; +32767 lands just below +1.
    std::transform(samples.begin(), samples.end(), f.begin(), [](std::int16_t s) { return s / 32768.f; });
    return Create(std::move(name), std::move(f), frequency);
}

}  // namespace engine
