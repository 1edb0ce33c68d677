#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audiotest {

// A square wave of constant level: its output peak is exactly the gain it was played at.
inline engine::AudioClipPtr LevelClip(float seconds, float level = 0.5f, const char* name = "level") {
    std::vector<float> s(static_cast<std::size_t>(seconds * 44100));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = (i / 50) % 2 ? level : -level;
    return engine::AudioClip::Create(name, std::move(s));
}

inline float Peak(const std::vector<float>& v, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float m = 0;
    for (std::size_t i = from; i < std::min(to, v.size()); ++i) m = std::max(m, std::abs(v[i]));
    return m;
}

}  // namespace audiotest
