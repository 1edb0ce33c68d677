#include "game/scenes/WorldMap.h"

#include <algorithm>
#include <cmath>

namespace Mossgrove::World {

using engine::Vector3;

namespace {

// Small deterministic generator, independent of the game's global random source.
struct Rng {
    std::uint64_t s;
    explicit Rng(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<std::uint32_t>(s >> 16);
    }
    float Unit() { return static_cast<float>(Next() & 0xFFFFFF) / static_cast<float>(0xFFFFFF); }
    float Range(float a, float b) { return a + (b - a) * Unit(); }
};

float Hash2(int x, int z, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(z) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFF) / 65535.f;
}

float ValueNoise(float x, float z, std::uint32_t seed) {
    int ix = static_cast<int>(std::floor(x)), iz = static_cast<int>(std::floor(z));
    float fx = x - static_cast<float>(ix), fz = z - static_cast<float>(iz);
    auto smooth = [](float t) { return t * t * (3.f - 2.f * t); };
    float a = Hash2(ix, iz, seed), b = Hash2(ix + 1, iz, seed);
    float c = Hash2(ix, iz + 1, seed), d = Hash2(ix + 1, iz + 1, seed);
    float u = smooth(fx), v = smooth(fz);
    return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

float Fbm(float x, float z, std::uint32_t seed, int octaves) {
    float sum = 0.f, amp = 1.f, norm = 0.f;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise(x, z, seed + static_cast<std::uint32_t>(o) * 101u);
        norm += amp;
        amp *= 0.5f;
        x *= 2.03f;
        z *= 2.03f;
    }
    return sum / norm;
}

float DistToSegment2D(float px, float pz, const Vector3& a, const Vector3& b) {
    float dx = b.x - a.x, dz = b.z - a.z;
    float len2 = dx * dx + dz * dz;
    float t = len2 > 0.f ? std::clamp(((px - a.x) * dx + (pz - a.z) * dz) / len2, 0.f, 1.f) : 0.f;
    float cx = a.x + dx * t - px, cz = a.z + dz * t - pz;
    return std::sqrt(cx * cx + cz * cz);
}

}  // namespace

float WorldMap::SampleHeight(int ix, int iz) const {
    int n = settings_.resolution;
    ix = std::clamp(ix, 0, n - 1);
    iz = std::clamp(iz, 0, n - 1);
    return heights_[static_cast<std::size_t>(iz) * static_cast<std::size_t>(n) +
                    static_cast<std::size_t>(ix)];
}

float WorldMap::HeightAt(float x, float z) const {
    float gx = (x - origin()) / spacing(), gz = (z - origin()) / spacing();
    float maxIndex = static_cast<float>(settings_.resolution - 1);
    gx = std::clamp(gx, 0.f, maxIndex);
    gz = std::clamp(gz, 0.f, maxIndex);
    int ix = std::min(static_cast<int>(gx), settings_.resolution - 2);
    int iz = std::min(static_cast<int>(gz), settings_.resolution - 2);
    float fx = gx - static_cast<float>(ix), fz = gz - static_cast<float>(iz);
    float a = SampleHeight(ix, iz), b = SampleHeight(ix + 1, iz);
    float c = SampleHeight(ix, iz + 1), d = SampleHeight(ix + 1, iz + 1);
    return (a + (b - a) * fx) * (1.f - fz) + (c + (d - c) * fx) * fz;
}

Vector3 WorldMap::NormalAt(float x, float z) const {
    float e = spacing();
    float hx = HeightAt(x + e, z) - HeightAt(x - e, z);
    float hz = HeightAt(x, z + e) - HeightAt(x, z - e);
    return glm::normalize(Vector3(-hx, 2.f * e, -hz));
}

float WorldMap::SlopeAt(float x, float z) const {
    return std::acos(std::clamp(NormalAt(x, z).y, -1.f, 1.f)) * engine::Mathf::Rad2Deg;
}

bool WorldMap::Contains(float x, float z, float margin) const {
    float h = settings_.size * 0.5f - margin;
    return x >= -h && x <= h && z >= -h && z <= h;
}

WorldMap WorldMap::Generate(const WorldSettings& s) {
    WorldMap m;
    m.settings_ = s;
    Rng rng(s.seed);
    const float half = s.size * 0.5f;

    // The lake sits off centre; the river runs from the rim hills down into it.
    float lakeAngle = rng.Range(0.f, 6.2831853f);
    m.lakeCenter_ =
        Vector3(std::cos(lakeAngle) * half * 0.35f, s.waterLevel, std::sin(lakeAngle) * half * 0.35f);
    float riverAngle = lakeAngle + rng.Range(1.8f, 2.6f);
    Vector3 source(std::cos(riverAngle) * half * 0.82f, 0.f, std::sin(riverAngle) * half * 0.82f);
    const int riverPoints = 9;
    for (int i = 0; i < riverPoints; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(riverPoints - 1);
        Vector3 p = source + (m.lakeCenter_ - source) * t;
        Vector3 side(-(m.lakeCenter_.z - source.z), 0.f, m.lakeCenter_.x - source.x);
        side = engine::Vec3::Normalized(side);
        float wiggle = (i == 0 || i == riverPoints - 1) ? 0.f : rng.Range(-28.f, 28.f);
        p += side * wiggle;
        p.y = s.waterLevel;
        m.river_.push_back(p);
    }

    const int n = s.resolution;
    m.heights_.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.f);
    const float spacing = s.size / static_cast<float>(n - 1);
    for (int iz = 0; iz < n; ++iz) {
        for (int ix = 0; ix < n; ++ix) {
            float x = -half + static_cast<float>(ix) * spacing;
            float z = -half + static_cast<float>(iz) * spacing;
            // Rolling land: broad hills, flattened into meadows where the low-frequency noise is low.
            float broad = Fbm(x / 140.f, z / 140.f, s.seed, 4);
            float detail = Fbm(x / 35.f, z / 35.f, s.seed + 7u, 3);
            float hills = std::pow(std::clamp((broad - 0.35f) / 0.65f, 0.f, 1.f), 1.6f) * s.hillHeight;
            float h = 3.f + hills + (detail - 0.5f) * 2.5f;
            // Mountain rim near the border keeps everyone inside.
            float edge = std::max(std::fabs(x), std::fabs(z)) / half;
            if (edge > 0.82f) {
                float t = (edge - 0.82f) / 0.18f;
                h += t * t * s.rimHeight * (0.8f + 0.4f * detail);
            }
            // River channel.
            float dr = 1e9f;
            for (int i = 0; i + 1 < riverPoints; ++i)
                dr = std::min(dr, DistToSegment2D(x, z, m.river_[i], m.river_[i + 1]));
            float w = s.riverWidth * 0.5f;
            if (dr < w * 3.f) {
                float bed = s.waterLevel - 2.2f * std::max(0.f, 1.f - (dr / w) * (dr / w));
                float blend = std::clamp((w * 3.f - dr) / (w * 2.f), 0.f, 1.f);
                float target = dr < w ? bed : std::min(h, s.waterLevel + 0.6f + (dr - w) * 0.4f);
                h = std::min(h, h + (target - h) * blend);  // carving only lowers
            }
            // Lake basin.
            float dl = std::hypot(x - m.lakeCenter_.x, z - m.lakeCenter_.z) /
                       (s.lakeRadius * (0.85f + 0.3f * Fbm(x / 30.f, z / 30.f, s.seed + 3u, 2)));
            if (dl < 1.6f) {
                float basin = s.waterLevel - 4.5f * std::max(0.f, 1.f - dl * dl);
                float blend = std::clamp((1.6f - dl) / 0.6f, 0.f, 1.f);
                h = h + (std::min(h, basin) - h) * blend;
            }
            m.heights_[static_cast<std::size_t>(iz) * static_cast<std::size_t>(n) +
                       static_cast<std::size_t>(ix)] = h;
        }
    }

    // Water volumes: the lake as one box, the river as a box per segment.
    // Thin slabs at the surface: swimming reads only the outline and the top, and a deep box
    // overlapping the terrain costs the physics step dearly.
    m.water_.push_back({Vector3(m.lakeCenter_.x, s.waterLevel - 0.5f, m.lakeCenter_.z),
                        Vector3(s.lakeRadius * 1.15f, 0.5f, s.lakeRadius * 1.15f), 0.f});
    for (int i = 0; i + 1 < riverPoints; ++i) {
        Vector3 a = m.river_[i], b = m.river_[i + 1];
        Vector3 mid = (a + b) * 0.5f;
        float len = std::hypot(b.x - a.x, b.z - a.z);
        float yaw = std::atan2(b.x - a.x, b.z - a.z) * engine::Mathf::Rad2Deg;
        m.water_.push_back({Vector3(mid.x, s.waterLevel - 0.5f, mid.z),
                            Vector3(s.riverWidth * 0.5f, 0.5f, len * 0.5f + 2.f), yaw});
    }

    // Forests grow in clumps on dry land that is not too steep; rocks anywhere dry.
    auto dryFlat = [&](float x, float z, float maxSlope) {
        return m.Contains(x, z, 20.f) && m.HeightAt(x, z) > s.waterLevel + 0.8f && m.SlopeAt(x, z) < maxSlope;
    };
    int tries = 0;
    while (static_cast<int>(m.trees_.size()) < s.trees && tries++ < s.trees * 20) {
        float x = rng.Range(-half, half), z = rng.Range(-half, half);
        if (Fbm(x / 60.f, z / 60.f, s.seed + 11u, 2) < 0.52f) continue;  // meadows stay open
        if (!dryFlat(x, z, 28.f)) continue;
        if (std::hypot(x, z) < 25.f) continue;  // a clearing around the start
        m.trees_.push_back({Vector3(x, m.HeightAt(x, z), z), rng.Range(0.8f, 1.5f), rng.Range(0.f, 360.f),
                            static_cast<int>(rng.Next() % 3)});
    }
    tries = 0;
    while (static_cast<int>(m.rocks_.size()) < s.rocks && tries++ < s.rocks * 20) {
        float x = rng.Range(-half, half), z = rng.Range(-half, half);
        if (!dryFlat(x, z, 40.f) || std::hypot(x, z) < 15.f) continue;
        m.rocks_.push_back({Vector3(x, m.HeightAt(x, z), z), rng.Range(0.6f, 2.4f), rng.Range(0.f, 360.f),
                            static_cast<int>(rng.Next() % 2)});
    }

    // Start on dry, flat ground close to the middle.
    m.spawn_ = Vector3(0.f, m.HeightAt(0.f, 0.f), 0.f);
    for (float r = 0.f; r < half * 0.5f; r += 4.f) {
        bool found = false;
        for (int k = 0; k < 16 && !found; ++k) {
            float a = static_cast<float>(k) * 0.3926991f;
            float x = std::cos(a) * r, z = std::sin(a) * r;
            if (dryFlat(x, z, 12.f)) {
                m.spawn_ = Vector3(x, m.HeightAt(x, z), z);
                found = true;
            }
        }
        if (found) break;
    }

    // The den's mouth: beside the view over the lake from the start, on open ground with room
    // behind it for the mound.
    const Vector3 toLake = m.lakeCenter_ - m.spawn_;
    const float lakeYaw = std::atan2(toLake.x, toLake.z);
    auto clear = [&](const Vector3& p, const std::vector<Prop>& props, float room) {
        for (const Prop& q : props)
            if (std::hypot(q.position.x - p.x, q.position.z - p.z) < room + q.scale) return false;
        return true;
    };
    m.home_ = m.spawn_ + Vector3(std::sin(lakeYaw + 0.9f), 0.f, std::cos(lakeYaw + 0.9f)) * 14.f;
    for (float offset : {0.9f, -0.9f, 1.4f, -1.4f, 2.f, -2.f, 2.6f, -2.6f, 3.14f}) {
        const float a = lakeYaw + offset;
        const Vector3 p = m.spawn_ + Vector3(std::sin(a), 0.f, std::cos(a)) * 14.f;
        if (!dryFlat(p.x, p.z, 14.f) || !clear(p, m.rocks_, 6.f) || !clear(p, m.trees_, 6.f)) continue;
        m.home_ = p;
        break;
    }
    m.home_.y = m.HeightAt(m.home_.x, m.home_.z) + 0.1f;
    const Vector3 back = m.spawn_ - m.home_;
    m.homeYaw_ = std::atan2(back.x, back.z) * engine::Mathf::Rad2Deg;
    return m;
}

}  // namespace Mossgrove::World
