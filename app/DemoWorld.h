#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Heightfield.h"

namespace mossgrove {

// The world of the test and benchmark scenes: rolling hills around a lake, a forest merged into
// a few static meshes, the sky, the sun and the air. Stands in for the game's world until the
// game's scenes are registered.
struct DemoWorld {
    std::shared_ptr<const engine::Heightfield> ground;
    float waterLevel = 0.f;

    static DemoWorld Build();
    // Ground height, or the water's surface where the ground is under water.
    float SurfaceAt(float x, float z) const;
    bool IsWater(float x, float z) const { return ground->SampleHeight(x, z) < waterLevel - 0.4f; }
};

}  // namespace mossgrove
