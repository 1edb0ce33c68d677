#pragma once

namespace engine {

// The speeds of one gait (walk, trot, run, swim). Ground speed is
//   speed × animator + position
// in metres per second: `speed` stands in for the distance the gait's clip covers at normal
// playback, `animator` plays the clip faster (and so covers ground faster), `position` adds
// speed on top (upgrades, skills).
struct Speeds {
    float speed = 1.f;         // m/s at animator 1
    float position = 0.f;      // m/s added
    float animator = 1.f;      // playback multiplier of the gait's animation
    float rotation = 180.f;    // degrees per second of turning
    float lerpPosition = 6.f;  // 1/s: how fast the ground speed eases towards this gait's

    float groundSpeed() const { return speed * animator + position; }
};

}  // namespace engine
