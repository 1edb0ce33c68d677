/*
 * Generates random numbers from one 128-bit state shared by all callers, without locking.
 * InitState fills the state from a seed and NextUInt advances it; the other methods build on
 * NextUInt, so each draw shifts the sequence for later callers.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
std::uint64_t g_state[2] = {0x9E3779B97F4A7C15ull, 0xD1B54A32D192ED03ull};

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
    std::uint64_t x = seed;
    g_state[0] = SplitMix(x);
    g_state[1] = SplitMix(x);
}

std::uint32_t Random::NextUInt() {
    // xorshift128+
    std::uint64_t s1 = g_state[0];
    const std::uint64_t s0 = g_state[1];
    g_state[0] = s0;
    s1 ^= s1 << 23;
    g_state[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return static_cast<std::uint32_t>((g_state[1] + s0) >> 32);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits before subtracting: -2000000000 to 2000000000 spans 4000000000, which
    // overflows an int.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
}

float Random::value() {
    // Dividing by the largest 32-bit value makes exactly 1 reachable.
    return static_cast<float>(NextUInt() / 4294967295.0);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

Vector2 Random::insideUnitCircle() {
    // Draws from the enclosing square and rejects the corners, which keeps points evenly spread;
    // the number of draws varies.
    for (;;) {
        Vector2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float m = glm::length(p);
        // Very short vectors are redrawn, as dividing by a length near zero gives no usable
        // direction.
        if (m > 1e-3f) return p / m;
    }
}

}  // namespace engine
