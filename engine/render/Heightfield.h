#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Ground heights on a regular grid in the XZ plane: sample (i, j) sits at
// origin + (i × cellSize, height, j × cellSize).
struct Heightfield {
    int samplesX = 0;
    int samplesZ = 0;
    float cellSize = 1.f;  // world units between samples
    Vector3 origin{0.f};
    std::vector<float> heights;  // above origin.y; samplesX × samplesZ, row by row along X

    Heightfield() = default;
    Heightfield(int sx, int sz, float cell, const Vector3& org = Vector3(0.f));

    float At(int i, int j) const;  // clamped to the grid
    void Set(int i, int j, float h);
    // Height under a world point (bilinear; the edge height outside the grid).
    float SampleHeight(float worldX, float worldZ) const;
    Vector3 SampleNormal(float worldX, float worldZ) const;
    Vector3 SamplePosition(int i, int j) const;
    Vector3 size() const;  // world extent in X and Z (y: the height range)

    // Rolling hills from fractal value noise, the same for the same seed on every platform.
    struct NoiseDesc {
        std::uint32_t seed = 1;
        float baseHeight = 0.f;
        float amplitude = 12.f;    // world units
        float featureSize = 60.f;  // world units of the largest hills
        int octaves = 4;
    };
    static Heightfield FromNoise(int sx, int sz, float cell, const NoiseDesc& desc,
                                 const Vector3& org = Vector3(0.f));
};

}  // namespace engine
