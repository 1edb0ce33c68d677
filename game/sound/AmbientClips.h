#pragma once
// The world's own sounds, made in code like the effects: seamless ambient loops (wind, birds,
// water, night insects, marsh frogs), footsteps for each kind of ground and the menu's quiet
// music loop. Made once per run on first use (a few tens of milliseconds), so nothing is shipped
// and the repository carries them under its own licence.
#include <string>

#include "engine/audio/AudioClip.h"

namespace Mossgrove::Sound {

enum class Ground { Grass, Leaves, Stone, Mud, Sand, Water };

struct AmbientClips {
    engine::AudioClipPtr wind, birds, water, insects, frogs;
    engine::AudioClipPtr steps[6];  // by Ground
    engine::AudioClipPtr menuMusic;

    static const AmbientClips& Get();
};

}  // namespace Mossgrove::Sound
