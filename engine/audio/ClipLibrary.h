#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Clips by name. Synthesized() holds one distinct short sound for every name the game plays,
// made in code the first time it is asked for (a few milliseconds), so the game ships no audio
// files.
class ClipLibrary {
public:
    static const ClipLibrary& Synthesized();
    // The sounds Synthesized() makes, in a fixed order.
    static const std::vector<std::string>& SynthesizedNames();

    // A second clip under a name already present is a data error: logged, and the first stays.
    bool Add(AudioClipPtr clip);
    // Null when no clip has that (exact, case-sensitive) name.
    AudioClipPtr Get(std::string_view name) const;
    const std::vector<AudioClipPtr>& clips() const { return clips_; }

private:
    std::vector<AudioClipPtr> clips_;
};

}  // namespace engine
