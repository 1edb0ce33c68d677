#pragma once

namespace engine {

// What the animal is doing: set each frame by whoever drives it (a bot, the menu's preview), or
// read from the Animator on the animal (AnimalPoser::followAnimator). AnimalPoser turns it into
// bone rotations.
struct AnimalPose {
    float speed = 0.f;  // world units per second over the ground
    bool swimming = false;
    bool jumping = false;
    bool attacking = false;
    bool eating = false;
    bool dead = false;  // lies on its side
    float turn = 0.f;   // -1..1, leans the body into a turn
};

}  // namespace engine
