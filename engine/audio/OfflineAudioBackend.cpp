/*
 * Mixes on demand into a fresh buffer, which is empty for zero or negative frames.
 */
#include "engine/audio/OfflineAudioBackend.h"

namespace engine {

std::vector<float> OfflineAudioBackend::Render(int frames) {
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * mixer_.channels());
    if (frames > 0) mixer_.Mix(out.data(), frames);
    return out;
}

}  // namespace engine
