#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A mono sound: float samples in [-1, 1] at `frequency` samples per second. Clips are shared and
// immutable once made, so the mixing thread can read them without a lock.
class AudioClip {
public:
    static constexpr int DEFAULT_FREQUENCY = 44100;

    // Non-finite samples become 0 and everything is clamped to [-1, 1]; a frequency of 0 or
    // less is a data error (one log line naming the clip) and falls back to 44.1 kHz.
    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples,
                                                   int frequency = DEFAULT_FREQUENCY);
    static std::shared_ptr<const AudioClip> FromInt16(std::string name, std::span<const std::int16_t> samples,
                                                      int frequency = DEFAULT_FREQUENCY);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return 1; }
    int samples() const { return static_cast<int>(data_.size()); }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(data_.size()) / static_cast<float>(frequency_); }
    const std::vector<float>& data() const { return data_; }

private:
    AudioClip() = default;
    std::string name_;
    int frequency_ = DEFAULT_FREQUENCY;
    std::vector<float> data_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
