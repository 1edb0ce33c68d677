#pragma once
#include "engine/core/Component.h"

namespace engine {

// The ears of the scene. Only the two global settings matter: there is no 3D positioning, so the
// component itself carries no data and may sit on the camera for familiarity.
class AudioListener final : public Component {
public:
    // Gain on everything that plays, 0..1 (the sound setting switches it between 0 and 1).
    static inline float volume = 1.f;
    // Holds every source in place (sources with ignoreListenerPause keep playing); while held a
    // source still counts as playing.
    static inline bool pause = false;
};

}  // namespace engine
