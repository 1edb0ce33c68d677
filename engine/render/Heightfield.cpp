/*
 * Stores ground heights on a grid, answers height and normal queries at world points, and can fill
 * a grid with fractal noise. A query turns the world point into fractional grid coordinates and
 * blends the four samples around it; normals are built from those blended heights. Stored heights
 * are relative to origin.y, so the world-space results add it back.
 */
#include "engine/render/Heightfield.h"

namespace engine {

// At least two samples per axis give every query a full cell to blend, and the minimum cell size
// keeps the divisions by it finite.
Heightfield::Heightfield(int sx, int sz, float cell, const Vector3& org)
    : samplesX(std::max(sx, 2)), samplesZ(std::max(sz, 2)), cellSize(std::max(cell, 1e-3f)), origin(org) {
    heights.assign(static_cast<std::size_t>(samplesX) * static_cast<std::size_t>(samplesZ), 0.f);
}

float Heightfield::At(int i, int j) const {
    // Must come before the clamps: a default-made grid has zero samples, which would make their
    // upper bound -1.
    if (heights.empty()) return 0.f;
    i = std::clamp(i, 0, samplesX - 1);
    j = std::clamp(j, 0, samplesZ - 1);
    return heights[static_cast<std::size_t>(j) * static_cast<std::size_t>(samplesX) +
                   static_cast<std::size_t>(i)];
}

// Writes outside the grid are dropped, whereas At reads the nearest edge sample.
void Heightfield::Set(int i, int j, float h) {
    if (i < 0 || j < 0 || i >= samplesX || j >= samplesZ) return;
    heights[static_cast<std::size_t>(j) * static_cast<std::size_t>(samplesX) + static_cast<std::size_t>(i)] =
        h;
}

Vector3 Heightfield::SamplePosition(int i, int j) const {
    return origin + Vector3(static_cast<float>(i) * cellSize, At(i, j), static_cast<float>(j) * cellSize);
}

float Heightfield::SampleHeight(float wx, float wz) const {
    const float fx = Mathf::Clamp((wx - origin.x) / cellSize, 0.f, static_cast<float>(samplesX - 1));
    const float fz = Mathf::Clamp((wz - origin.z) / cellSize, 0.f, static_cast<float>(samplesZ - 1));
    // The cell index stops one short of the last sample, so i + 1 exists. With 5 samples, fx = 4
    // gives i = 3 and tx = 1, exactly the edge height.
    const int i = std::min(static_cast<int>(fx), samplesX - 2),
              j = std::min(static_cast<int>(fz), samplesZ - 2);
    const float tx = fx - static_cast<float>(i), tz = fz - static_cast<float>(j);
    const float a = Mathf::LerpUnclamped(At(i, j), At(i + 1, j), tx);
    const float b = Mathf::LerpUnclamped(At(i, j + 1), At(i + 1, j + 1), tx);
    return origin.y + Mathf::LerpUnclamped(a, b, tz);
}

// Central differences across two cells. Ground rising 1 per unit along X with a cell of 1 gives dx
// = 2, so (-2, 2, 0) before normalizing.
Vector3 Heightfield::SampleNormal(float wx, float wz) const {
    const float e = cellSize;
    const float dx = SampleHeight(wx + e, wz) - SampleHeight(wx - e, wz);
    const float dz = SampleHeight(wx, wz + e) - SampleHeight(wx, wz - e);
    return Vec3::Normalized(Vector3(-dx, 2.f * e, -dz));
}

Vector3 Heightfield::size() const {
    float lo = 0.f, hi = 0.f;
    if (!heights.empty()) {
        auto [mn, mx] = std::minmax_element(heights.begin(), heights.end());
        lo = *mn;
        hi = *mx;
    }
    return {static_cast<float>(samplesX - 1) * cellSize, hi - lo,
            static_cast<float>(samplesZ - 1) * cellSize};
}

namespace {

// Mixes seed and lattice point with wrapping unsigned arithmetic. The top 24 bits fit a float
// exactly, so the result stays in [0, 1).
float Hash(std::uint32_t seed, int x, int z) {
    std::uint32_t h = seed * 0x9E3779B1u ^ static_cast<std::uint32_t>(x) * 0x85EBCA77u ^
                      static_cast<std::uint32_t>(z) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

float ValueNoise(std::uint32_t seed, float x, float z) {
    // Floor, not a plain cast, keeps negative coordinates in the right cell: -0.3 gives cell -1
    // and fraction 0.7.
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    float tx = x - fx, tz = z - fz;
    // Smoothstep flattens the slope at lattice points, so neighbouring cells join without a
    // crease.
    tx = tx * tx * (3.f - 2.f * tx);
    tz = tz * tz * (3.f - 2.f * tz);
    const float a = Mathf::LerpUnclamped(Hash(seed, ix, iz), Hash(seed, ix + 1, iz), tx);
    const float b = Mathf::LerpUnclamped(Hash(seed, ix, iz + 1), Hash(seed, ix + 1, iz + 1), tx);
    return Mathf::LerpUnclamped(a, b, tz);
}

}  // namespace

Heightfield Heightfield::FromNoise(int sx, int sz, float cell, const NoiseDesc& d, const Vector3& org) {
    Heightfield hf(sx, sz, cell, org);
    for (int j = 0; j < hf.samplesZ; ++j)
        for (int i = 0; i < hf.samplesX; ++i) {
            float x = static_cast<float>(i) * cell / std::max(d.featureSize, 1e-3f);
            float z = static_cast<float>(j) * cell / std::max(d.featureSize, 1e-3f);
            float sum = 0.f, amp = 1.f, norm = 0.f;
            for (int o = 0; o < std::max(d.octaves, 1); ++o) {
                // Maps the noise to [-1, 1) and gives each octave its own seed, so that octaves
                // don't repeat one pattern.
                sum += (ValueNoise(d.seed + static_cast<std::uint32_t>(o) * 101u, x, z) * 2.f - 1.f) * amp;
                norm += amp;
                amp *= 0.5f;
                x *= 2.03f;
                z *= 2.03f;
            }
            // Dividing by the summed weights (1.875 for four octaves) keeps heights within
            // amplitude of baseHeight.
            hf.Set(i, j, d.baseHeight + sum / norm * d.amplitude);
        }
    return hf;
}

}  // namespace engine
