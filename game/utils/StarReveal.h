#pragma once
// The reward windows' entrance: three stars fade in from a large scale one after another, then the
// window's button grows in. Posed from the seconds since the window opened (real time).
namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace Mossgrove::Utils {

struct StarReveal {
    const float* starDelays;  // three: when each star starts
    float starSeconds;        // how long one star takes
    float starStartScale;     // a star's scale as it starts
    float buttonDelay;        // when the button starts growing
    float buttonGrow;         // how long it grows

    // Poses the stars (any may be null) and the button at `t`; false once everything is in place.
    bool Pose(engine::Image* const (&stars)[3], engine::Transform* button, float t) const;
};

}  // namespace Mossgrove::Utils
