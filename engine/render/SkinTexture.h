#pragma once
#include "engine/render/AnimalLooks.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Coat textures made in code for the procedural animal's UV layout: u runs around each part
// (u = 0.25 underneath, 0.75 along the back), v along the animal from tail (0) to legs (1).
// Patterns wrap around in u, so no seam shows.
struct SkinTexture {
    static Texture2DPtr Generate(const CoatDesc& coat);
};

}  // namespace engine
