#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class CoatPattern { Plain, Spots, Stripes, Patches };

// The coat painted into an animal's skin texture.
struct CoatDesc {
    CoatPattern pattern = CoatPattern::Plain;
    Color baseColor{0.85f, 0.45f, 0.18f};
    Color secondColor{0.25f, 0.15f, 0.08f};  // spots, stripes, patches
    Color bellyColor{0.95f, 0.92f, 0.86f};
    float bellyAmount = 1.f;  // 0: no lighter belly
    float backDarkening = 0.25f;
    float patternScale = 1.f;  // larger: bigger marks
    std::uint32_t seed = 1;
    int size = 128;  // pixels per side
};

// Proportions of a four-legged animal, in world units at size 1. Joints are placed from these;
// the morph targets change the flesh around them. The engine builds whatever it is given: the
// kinds of animal, with their measures and coats, are the game's data.
struct AnimalLooks {
    std::string species = "animal";  // names the mesh, the material and the built object
    float size = 1.f;                // uniform scale of everything
    float bodyLength = 0.95f;
    float bodyRadius = 0.2f;  // half height of the torso
    float bodyWidth = 0.9f;   // torso width relative to its height
    float legLength = 0.42f;  // ground to torso centre line, less the torso's lower half
    float legRadius = 0.055f;
    float neckLength = 0.26f;
    float neckRadius = 0.1f;
    float neckAngle = 40.f;  // degrees above the horizontal
    float headRadius = 0.13f;
    float snoutLength = 0.17f;
    float snoutRadius = 0.055f;
    float eyeRadius = 0.028f;
    float earLength = 0.13f;
    float earWidth = 0.06f;
    float tailLength = 0.5f;
    float tailRadius = 0.07f;
    float tailLift = 10.f;  // degrees the tail rises behind the body
    Color eyeColor{0.05f, 0.04f, 0.03f};
    Color noseColor{0.09f, 0.07f, 0.07f};
    Color footColor{0.16f, 0.11f, 0.08f};
    Color mouthColor{0.78f, 0.38f, 0.42f};
    CoatDesc coat;
};

}  // namespace engine
