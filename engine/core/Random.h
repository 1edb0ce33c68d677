#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// One seedable source for the whole game, the same sequence on every platform.
struct Random {
    static void InitState(std::uint32_t seed);
    // [min, max) for integers; min when max <= min.
    static int Range(int min, int max);
    // [min, max] for floats.
    static float Range(float min, float max);
    static float value();  // [0, 1]
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static std::uint32_t NextUInt();
};

}  // namespace engine
