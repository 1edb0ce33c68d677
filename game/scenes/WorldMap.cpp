/*
 * Generates the world's layout from its settings and answers questions about it: height, slope,
 * area, distance to river and paths. Generate works in a fixed order, as each step reads the ones
 * before: the centres of the regions and the river's line, then the height grid shaped by them,
 * then landmarks, paths, props, and last the start and the den. Two sources of chance are used:
 * one running generator for placement, where an extra draw shifts all later ones, and
 * position-based noise, which gives the same value for the same spot and seed in any order.
 */
#include "game/scenes/WorldMap.h"

#include <algorithm>
#include <cmath>

namespace Mossgrove::World {

using engine::Vector3;

namespace {

// Small deterministic generator, independent of the game's global random source.
struct Rng {
    // The state must not be zero, since xorshift never leaves zero; the added constant gives seed
    // 0 a working state.
    std::uint64_t s;
    explicit Rng(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    std::uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return static_cast<std::uint32_t>(s >> 16);
    }
    // Both ends can come up: the low 24 bits are divided by their own maximum, and a float holds
    // 24 bits exactly.
    float Unit() { return static_cast<float>(Next() & 0xFFFFFF) / static_cast<float>(0xFFFFFF); }
    float Range(float a, float b) { return a + (b - a) * Unit(); }
};

// Works in unsigned numbers so that overflow wraps and negative cells are well defined. The result
// is one of 65536 steps from 0 to 1, both included.
float Hash2(int x, int z, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(z) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFF) / 65535.f;
}

// Blends the hashed values of the four surrounding lattice corners. Rounding down, not towards
// zero, keeps the fraction in 0 to 1 left of the origin: x = -0.25 lies in cell -1 at 0.75.
float ValueNoise(float x, float z, std::uint32_t seed) {
    int ix = static_cast<int>(std::floor(x)), iz = static_cast<int>(std::floor(z));
    float fx = x - static_cast<float>(ix), fz = z - static_cast<float>(iz);
    auto smooth = [](float t) { return t * t * (3.f - 2.f * t); };
    float a = Hash2(ix, iz, seed), b = Hash2(ix + 1, iz, seed);
    float c = Hash2(ix, iz + 1, seed), d = Hash2(ix + 1, iz + 1, seed);
    float u = smooth(fx), v = smooth(fz);
    return (a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v;
}

// Each octave has half the weight of the one before and about twice its frequency; 2.03 instead of
// 2 keeps their lattices from lining up. Dividing by the summed weights keeps the result in 0 to
// 1, so octaves must be at least 1.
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

// The two edges must differ, as their distance is the divisor.
float Smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

Vector3 OnCircle(float angle, float radius) {
    return Vector3(std::cos(angle) * radius, 0.f, std::sin(angle) * radius);
}

// Projects the point on the line and clamps to the ends. A segment of no length counts as the
// point a, which avoids dividing by zero.
float DistToSegment2D(float px, float pz, const Vector3& a, const Vector3& b) {
    float dx = b.x - a.x, dz = b.z - a.z;
    float len2 = dx * dx + dz * dz;
    float t = len2 > 0.f ? std::clamp(((px - a.x) * dx + (pz - a.z) * dz) / len2, 0.f, 1.f) : 0.f;
    float cx = a.x + dx * t - px, cz = a.z + dz * t - pz;
    return std::sqrt(cx * cx + cz * cz);
}

// With fewer than two points there is no segment and the result is 1e9, which callers read as far
// away.
float DistToPolyline(float x, float z, const std::vector<Vector3>& line) {
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        best = std::min(best, DistToSegment2D(x, z, line[i], line[i + 1]));
    return best;
}

// Indexed by the value of Area, so the order here must follow the enum.
constexpr const char* AREA_NAMES[AREA_COUNT] = {"meadow", "forest", "upland", "lake", "river", "marsh"};

}  // namespace

const char* AreaName(Area area) {
    return AREA_NAMES[static_cast<int>(area)];
}

// The match is exact, case included: "Forest" finds nothing.
std::optional<Area> AreaFromName(std::string_view name) {
    for (int i = 0; i < AREA_COUNT; ++i)
        if (name == AREA_NAMES[i]) return static_cast<Area>(i);
    return std::nullopt;
}

// 1 up to 0.85 of the radius and 0 from 1.05 on. It passes one half at 0.95, which is where AreaAt
// draws the upland's border.
float WorldMap::UplandAmount(float x, float z) const {
    const float d = std::hypot(x - uplandCenter_.x, z - uplandCenter_.z) / settings_.uplandRadius;
    return 1.f - Smoothstep(0.85f, 1.05f, d);
}

// Noise stretches or shrinks the radius by up to 15 percent, so the outline is uneven. Generate
// calls this while shaping the ground, so it may use only the centre and settings, not the
// heights.
float WorldMap::MarshAmount(float x, float z) const {
    const float wobble = 0.85f + 0.3f * Fbm(x / 25.f, z / 25.f, settings_.seed + 21u, 2);
    const float d = std::hypot(x - marshCenter_.x, z - marshCenter_.z) / (settings_.marshRadius * wobble);
    return 1.f - Smoothstep(0.7f, 1.f, d);
}

float WorldMap::ForestAmount(float x, float z) const {
    const float d = std::hypot(x - forestCenter_.x, z - forestCenter_.z) / settings_.forestRadius;
    const float deep =
        1.f - Smoothstep(0.75f, 1.05f, d + 0.25f * (Fbm(x / 30.f, z / 30.f, settings_.seed + 5u, 2) - 0.5f));
    // Smaller woods elsewhere, where the patch noise runs high.
    const float woods = Smoothstep(0.58f, 0.66f, Fbm(x / 70.f, z / 70.f, settings_.seed + 11u, 2));
    // The stronger of the deep forest and the small woods counts. Full marsh removes it, while
    // full upland leaves at most 0.4, below the 0.5 at which AreaAt speaks of forest.
    const float f = std::max(deep, woods);
    return f * (1.f - MarshAmount(x, z)) * (1.f - 0.6f * UplandAmount(x, z));
}

float WorldMap::RiverDistance(float x, float z) const {
    return DistToPolyline(x, z, river_);
}

float WorldMap::PathDistance(float x, float z) const {
    float best = 1e9f;
    for (const auto& p : paths_) best = std::min(best, DistToPolyline(x, z, p));
    return best;
}

// The first match wins, so the order is the priority: where the river crosses the forest the
// answer is River. Lake and river reach past their water to take in the banks, 1.3 lake radii from
// the centre and 1.8 river widths from the middle line.
Area WorldMap::AreaAt(float x, float z) const {
    if (std::hypot(x - lakeCenter_.x, z - lakeCenter_.z) < settings_.lakeRadius * 1.3f) return Area::Lake;
    if (RiverDistance(x, z) < settings_.riverWidth * 1.8f) return Area::River;
    if (MarshAmount(x, z) > 0.5f) return Area::Marsh;
    if (UplandAmount(x, z) > 0.5f) return Area::Upland;
    if (ForestAmount(x, z) > 0.5f) return Area::Forest;
    return Area::Meadow;
}

// The pointer leads into this map's own list, so it must not outlive the map. Null when no
// landmark has that kind.
const Landmark* WorldMap::FindLandmark(LandmarkKind kind) const {
    for (const Landmark& l : landmarks_)
        if (l.kind == kind) return &l;
    return nullptr;
}

// The plateau: a long slope up from the side facing the start, cliffs round the far side.
float WorldMap::UplandRaise(float x, float z) const {
    const float dx = x - uplandCenter_.x, dz = z - uplandCenter_.z;
    const float d = std::hypot(dx, dz) / settings_.uplandRadius;
    if (d >= 1.f) return 0.f;
    // 1 straight towards the ramp, 0 at right angles to it and negative on the far side.
    const float facing = std::cos(std::atan2(dz, dx) - uplandRampAngle_);
    // The half facing the middle of the world slopes up gently; the far half breaks off in cliffs.
    const float edge = 0.12f + 0.6f * std::pow(std::max(0.f, facing), 0.7f);
    // The width of the rise is a share of the radius, from 0.12 at the cliffs to 0.72 on the ramp.
    // At d = 0.9 the cliff side is already at 0.1 / 0.12 = 0.83 of the height, the ramp only at
    // 0.14 before smoothing.
    const float t = std::clamp((1.f - d) / edge, 0.f, 1.f);
    const float top = 1.f + 0.25f * (Fbm(x / 18.f, z / 18.f, settings_.seed + 31u, 2) - 0.5f);
    return settings_.uplandHeight * top * (edge > 0.3f ? Smoothstep(0.f, 1.f, t) : t);
}

// Indices off the grid are clamped, which repeats the border samples outwards. Samples lie row by
// row, with x running fastest.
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
    // The last cell starts at resolution - 2, so a point on the far border still has a neighbour
    // at ix + 1 and gets the fraction 1. The grid needs at least two samples a side.
    int ix = std::min(static_cast<int>(gx), settings_.resolution - 2);
    int iz = std::min(static_cast<int>(gz), settings_.resolution - 2);
    float fx = gx - static_cast<float>(ix), fz = gz - static_cast<float>(iz);
    float a = SampleHeight(ix, iz), b = SampleHeight(ix + 1, iz);
    float c = SampleHeight(ix, iz + 1), d = SampleHeight(ix + 1, iz + 1);
    return (a + (b - a) * fx) * (1.f - fz) + (c + (d - c) * fx) * fz;
}

// Takes the height difference across one grid step either way; the 2e in y is the distance between
// the two samples.
Vector3 WorldMap::NormalAt(float x, float z) const {
    float e = spacing();
    float hx = HeightAt(x + e, z) - HeightAt(x - e, z);
    float hz = HeightAt(x, z + e) - HeightAt(x, z - e);
    return glm::normalize(Vector3(-hx, 2.f * e, -hz));
}

float WorldMap::SlopeAt(float x, float z) const {
    // Rounding can lift y a hair above 1, for which acos gives NaN; hence the clamp. The result is
    // in degrees, 0 for level ground.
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

    // The lake sits off centre; the river runs from the rim hills down into it. The upland stands
    // across the world from the lake, the marsh and the deep forest on the far side of it.
    float lakeAngle = rng.Range(0.f, 6.2831853f);
    m.lakeCenter_ =
        Vector3(std::cos(lakeAngle) * half * 0.35f, s.waterLevel, std::sin(lakeAngle) * half * 0.35f);
    // Between 103 and 149 degrees round from the lake, so the river has a long way across the map.
    // Its source lies at 0.82 of the half size, where the rim begins to rise.
    float riverAngle = lakeAngle + rng.Range(1.8f, 2.6f);
    Vector3 source(std::cos(riverAngle) * half * 0.82f, 0.f, std::sin(riverAngle) * half * 0.82f);
    const int riverPoints = 9;
    for (int i = 0; i < riverPoints; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(riverPoints - 1);
        Vector3 p = source + (m.lakeCenter_ - source) * t;
        Vector3 side(-(m.lakeCenter_.z - source.z), 0.f, m.lakeCenter_.x - source.x);
        side = engine::Vec3::Normalized(side);
        // Only the inner points are pushed sideways; the ends stay fixed at the source and the
        // lake's centre.
        float wiggle = (i == 0 || i == riverPoints - 1) ? 0.f : rng.Range(-28.f, 28.f);
        p += side * wiggle;
        p.y = s.waterLevel;
        m.river_.push_back(p);
    }
    // Two fords, halfway along segments, so the points themselves stay deep.
    for (int i : {2, 5}) m.fords_.push_back((m.river_[i] + m.river_[i + 1]) * 0.5f);

    // Half a turn plus half a radian from the lake: nearly opposite, but not in line with it
    // through the middle.
    const float uplandAngle = lakeAngle + 3.6416f;
    m.uplandCenter_ = OnCircle(uplandAngle, half * 0.55f);
    // The direction from the plateau back to the middle of the world. UplandRaise reads it in the
    // height loop below, so it has to be set by then.
    m.uplandRampAngle_ = std::atan2(-m.uplandCenter_.z, -m.uplandCenter_.x);
    m.marshCenter_ = OnCircle(lakeAngle - 1.6f, half * 0.5f);
    m.forestCenter_ = OnCircle(lakeAngle - 0.7f, half * 0.55f);

    const int n = s.resolution;
    m.heights_.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.f);
    // Divided by n - 1 so that the first and last samples fall exactly on the borders: 5 samples
    // over 100 metres stand 25 apart.
    const float spacing = s.size / static_cast<float>(n - 1);
    for (int iz = 0; iz < n; ++iz) {
        for (int ix = 0; ix < n; ++ix) {
            float x = -half + static_cast<float>(ix) * spacing;
            float z = -half + static_cast<float>(iz) * spacing;
            // Rolling land: broad hills, flattened into meadows where the low-frequency noise is low.
            float broad = Fbm(x / 140.f, z / 140.f, s.seed, 4);
            float detail = Fbm(x / 35.f, z / 35.f, s.seed + 7u, 3);
            // Noise up to 0.35 gives no hill at all; the rest is stretched to 0 to 1 and bent so
            // high ground is rare. Noise of 0.675 becomes 0.5 and then about a third of the hill
            // height.
            float hills = std::pow(std::clamp((broad - 0.35f) / 0.65f, 0.f, 1.f), 1.6f) * s.hillHeight;
            float h = 3.f + hills + (detail - 0.5f) * 2.5f;
            h += m.UplandRaise(x, z);
            // Mountain rim near the border keeps everyone inside.
            float edge = std::max(std::fabs(x), std::fabs(z)) / half;
            if (edge > 0.82f) {
                // Measured by the larger of the two coordinates, the rim follows the square
                // border. The square of t starts it gently: at edge 0.91 t is 0.5 and a quarter of
                // the height is added.
                float t = (edge - 0.82f) / 0.18f;
                h += t * t * s.rimHeight * (0.8f + 0.4f * detail);
            }
            // The marsh: flat, wet ground a hand above the water, with pools where it dips.
            const float marsh = m.MarshAmount(x, z);
            if (marsh > 0.f) {
                const float ground =
                    s.waterLevel + 0.3f + (Fbm(x / 9.f, z / 9.f, s.seed + 23u, 2) - 0.5f) * 2.2f;
                // Pulls the land towards the marsh floor from above or below. That floor lies from
                // 0.8 under the water to 1.4 over it, so hills are levelled and the lowest noise
                // makes pools.
                h += (ground - h) * marsh;
            }
            // River channel, shallow at the fords.
            float dr = 1e9f;
            for (int i = 0; i + 1 < riverPoints; ++i)
                dr = std::min(dr, DistToSegment2D(x, z, m.river_[i], m.river_[i + 1]));
            float w = s.riverWidth * 0.5f;
            // The channel is w wide on each side of the middle line, and the banks are shaped out
            // to three times that.
            if (dr < w * 3.f) {
                // A rounded bed, 2.2 deep in the middle and rising to the water level at dr = w.
                float bed = s.waterLevel - 2.2f * std::max(0.f, 1.f - (dr / w) * (dr / w));
                for (const Vector3& f : m.fords_) {
                    const float df = std::hypot(x - f.x, z - f.z) / (s.riverWidth * 1.1f);
                    // The higher bed wins. In the middle of a ford this leaves 0.15 of water
                    // instead of 2.2, and past 0.6 of the ford's reach it sinks back to the normal
                    // depth.
                    if (df < 1.f) bed = std::max(bed, s.waterLevel - 0.15f - 2.f * Smoothstep(0.6f, 1.f, df));
                }
                // Full strength inside the channel, half at 2w and none at 3w, so the bank meets
                // the untouched land without a step.
                float blend = std::clamp((w * 3.f - dr) / (w * 2.f), 0.f, 1.f);
                float target = dr < w ? bed : std::min(h, s.waterLevel + 0.6f + (dr - w) * 0.4f);
                h = std::min(h, h + (target - h) * blend);  // carving only lowers
            }
            // Lake basin.
            float dl = std::hypot(x - m.lakeCenter_.x, z - m.lakeCenter_.z) /
                       (s.lakeRadius * (0.85f + 0.3f * Fbm(x / 30.f, z / 30.f, s.seed + 3u, 2)));
            if (dl < 1.6f) {
                // 4.5 deep at the centre and level with the water from dl = 1 outwards. Coming
                // after the river and taking the lower height, the basin joins the river's mouth
                // without filling it.
                float basin = s.waterLevel - 4.5f * std::max(0.f, 1.f - dl * dl);
                float blend = std::clamp((1.6f - dl) / 0.6f, 0.f, 1.f);
                h = h + (std::min(h, basin) - h) * blend;
            }
            m.heights_[static_cast<std::size_t>(iz) * static_cast<std::size_t>(n) +
                       static_cast<std::size_t>(ix)] = h;
        }
    }

    // Water volumes: the lake as one box, the river as a box per segment, the marsh's pools as one.
    // Thin slabs at the surface: swimming reads only the outline and the top, and a deep box
    // overlapping the terrain costs the physics step dearly.
    m.water_.push_back({Vector3(m.lakeCenter_.x, s.waterLevel - 0.5f, m.lakeCenter_.z),
                        Vector3(s.lakeRadius * 1.15f, 0.5f, s.lakeRadius * 1.15f), 0.f});
    for (int i = 0; i + 1 < riverPoints; ++i) {
        Vector3 a = m.river_[i], b = m.river_[i + 1];
        Vector3 mid = (a + b) * 0.5f;
        float len = std::hypot(b.x - a.x, b.z - a.z);
        // Measured from +z towards +x, so a segment running along +x gets 90 degrees.
        float yaw = std::atan2(b.x - a.x, b.z - a.z) * engine::Mathf::Rad2Deg;
        // Sizes are half extents: centred 0.5 below the water level, the slab's top is the
        // surface. The extra 2 metres at each end make neighbouring boxes overlap at the bends.
        m.water_.push_back({Vector3(mid.x, s.waterLevel - 0.5f, mid.z),
                            Vector3(s.riverWidth * 0.5f, 0.5f, len * 0.5f + 2.f), yaw});
    }
    m.water_.push_back({Vector3(m.marshCenter_.x, s.waterLevel - 0.5f, m.marshCenter_.z),
                        Vector3(s.marshRadius * 1.2f, 0.5f, s.marshRadius * 1.2f), 0.f});

    // These helpers read the finished height grid, so none of them may be used before the loop
    // above is done.
    auto dry = [&](float x, float z) {
        return m.Contains(x, z, 20.f) && m.HeightAt(x, z) > s.waterLevel + 0.5f;
    };
    // Asks for 0.8 above the water where dry asks for 0.5, and for a slope below the limit in
    // degrees.
    auto dryFlat = [&](float x, float z, float maxSlope) {
        return dry(x, z) && m.HeightAt(x, z) > s.waterLevel + 0.8f && m.SlopeAt(x, z) < maxSlope;
    };
    auto at = [&](float x, float z) { return Vector3(x, m.HeightAt(x, z), z); };

    // Landmarks, each with a clearing round it.
    m.landmarks_.push_back({LandmarkKind::GreatTree, "landmark.greatTree",
                            at(m.forestCenter_.x, m.forestCenter_.z), rng.Range(0.f, 360.f)});
    {
        // The lookout crowns the plateau; the arch stands near its cliff, away from the ramp.
        m.landmarks_.push_back(
            {LandmarkKind::Lookout, "landmark.lookout", at(m.uplandCenter_.x, m.uplandCenter_.z), 0.f});
        const float a = m.uplandRampAngle_ + 2.0f;
        // Two radians from the ramp is the cliff side, where the rise takes only the outer 0.12 of
        // the radius; at 0.55 the arch stands on the level top.
        const Vector3 arch = m.uplandCenter_ + OnCircle(a, s.uplandRadius * 0.55f);
        m.landmarks_.push_back(
            {LandmarkKind::RockArch, "landmark.rockArch", at(arch.x, arch.z), -a * engine::Mathf::Rad2Deg});
    }
    {
        // The ruins on open meadow a walk from the start.
        Vector3 best = OnCircle(lakeAngle + 1.f, 90.f);
        // Takes the first of up to 64 random spots 60 to 120 metres out that is level, dry meadow.
        // If none fits, the spot set above stays.
        for (int k = 0; k < 64; ++k) {
            const Vector3 p = OnCircle(rng.Range(0.f, 6.2831853f), rng.Range(60.f, 120.f));
            if (m.AreaAt(p.x, p.z) == Area::Meadow && dryFlat(p.x, p.z, 12.f)) {
                best = p;
                break;
            }
        }
        m.landmarks_.push_back(
            {LandmarkKind::Ruins, "landmark.ruins", at(best.x, best.z), rng.Range(0.f, 360.f)});
    }
    {
        // The river falls from the rim where it rises.
        const Vector3 out = engine::Vec3::Normalized(m.river_[0] - m.river_[1]);
        // Four metres upstream of the source and turned to face down the river. It stands at water
        // level, not on the rising ground there.
        const Vector3 p = m.river_[0] + out * 4.f;
        const float yaw = std::atan2(-out.x, -out.z) * engine::Mathf::Rad2Deg;
        m.landmarks_.push_back(
            {LandmarkKind::Waterfall, "landmark.waterfall", Vector3(p.x, s.waterLevel, p.z), yaw});
    }

    // Paths from the start out to the places, gently wandering; the fords are on the way across.
    const Vector3 start(0.f, 0.f, 0.f);
    auto addPath = [&](std::vector<Vector3> stops) {
        std::vector<Vector3> line;
        for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
            const Vector3 a = stops[i], b = stops[i + 1];
            const float len = std::hypot(b.x - a.x, b.z - a.z);
            // Points about 8 metres apart, but at least one step, as the count divides k below.
            const int steps = std::max(1, static_cast<int>(len / 8.f));
            const Vector3 side = engine::Vec3::Normalized(Vector3(-(b.z - a.z), 0.f, b.x - a.x));
            // Later legs skip their first point, which is the last of the leg before.
            for (int k = (i == 0 ? 0 : 1); k <= steps; ++k) {
                const float t = static_cast<float>(k) / static_cast<float>(steps);
                Vector3 p = a + (b - a) * t;
                // The sine is zero at both ends of a leg, so the path still meets its stops
                // exactly; between them it strays by at most an eighth of the leg's length.
                const float bend = std::sin(t * 3.1415927f) *
                                   (Fbm(p.x / 40.f, p.z / 40.f, s.seed + 41u, 2) - 0.5f) * 0.25f * len;
                p += side * bend;
                line.push_back(at(p.x, p.z));
            }
        }
        m.paths_.push_back(std::move(line));
    };
    for (const Landmark& l : m.landmarks_) {
        if (l.kind == LandmarkKind::Lookout) {
            // A stop in front of the ramp makes the path climb the gentle side instead of cutting
            // through a cliff.
            const Vector3 foot = m.uplandCenter_ + OnCircle(m.uplandRampAngle_, s.uplandRadius * 1.1f);
            addPath({start, foot, l.position});
        } else if (l.kind == LandmarkKind::Waterfall) {
            // Goes by way of the first ford and ends a fifth of a segment downstream of the fall.
            addPath({start, m.fords_[0], l.position + (m.river_[1] - m.river_[0]) * 0.2f});
        } else if (l.kind != LandmarkKind::RockArch) {
            addPath({start, l.position});
        }
    }
    {
        const Vector3 toStart = engine::Vec3::Normalized(start - m.lakeCenter_);
        addPath({start, m.lakeCenter_ + toStart * s.lakeRadius * 1.25f});
        const Vector3 m0 =
            m.marshCenter_ + engine::Vec3::Normalized(start - m.marshCenter_) * s.marshRadius * 0.8f;
        addPath({start, m0});
        // Across the second ford and on to the far bank.
        const Vector3 along = engine::Vec3::Normalized(m.river_[6] - m.river_[5]);
        const Vector3 across(-along.z, 0.f, along.x);
        const Vector3 f = m.fords_[1];
        // Its sign tells on which bank the start lies. The path then runs 45 metres the other way,
        // so a positive value gives an end at -45 along across.
        const float sideOfStart = (start.x - f.x) * across.x + (start.z - f.z) * across.z;
        addPath({start, f, f - across * (sideOfStart > 0.f ? 45.f : -45.f)});
    }
    // Segments 2 and 5 are the ones the fords were placed on; change the two together. Seven
    // stones, 1.6 apart, reach 4.8 metres to each side of the middle before the jitter.
    for (std::size_t i = 0; i < m.fords_.size(); ++i) {
        // Stepping stones across, a little apart.
        const int seg = i == 0 ? 2 : 5;
        const Vector3 along =
            m.river_[static_cast<std::size_t>(seg + 1)] - m.river_[static_cast<std::size_t>(seg)];
        const Vector3 across = engine::Vec3::Normalized(Vector3(-along.z, 0.f, along.x));
        for (int k = -3; k <= 3; ++k) {
            const Vector3 p = m.fords_[i] + across * (static_cast<float>(k) * 1.6f) +
                              Vector3(rng.Range(-0.4f, 0.4f), 0.f, rng.Range(-0.4f, 0.4f));
            m.stones_.push_back({at(p.x, p.z), rng.Range(0.35f, 0.6f), rng.Range(0.f, 360.f), 0});
        }
    }

    // The walk along all paths comes last because it costs the most.
    auto clearOfLandmarks = [&](float x, float z, float radius) {
        for (const Landmark& l : m.landmarks_)
            if (std::hypot(x - l.position.x, z - l.position.z) < radius) return false;
        return std::hypot(x, z) >= 25.f && m.PathDistance(x, z) > s.pathWidth;  // the start stays clear
    };

    // Trees: dense in the forests, now and then a lone broadleaf on the meadow, pines on the upland,
    // dead snags in the marsh.
    int tries = 0;
    // At most 30 tries per tree wanted, so a world with little fitting ground ends up with fewer
    // trees instead of looping forever.
    while (static_cast<int>(m.trees_.size()) < s.trees && tries++ < s.trees * 30) {
        float x = rng.Range(-half, half), z = rng.Range(-half, half);
        if (!dryFlat(x, z, 30.f)) {
            // The marsh's dead trees stand in the wet.
            if (!(m.MarshAmount(x, z) > 0.6f && m.HeightAt(x, z) > s.waterLevel + 0.05f &&
                  rng.Unit() < 0.05f))
                continue;
        }
        const Area area = m.AreaAt(x, z);
        float chance = 0.f;
        int variant = static_cast<int>(rng.Next() % 2);
        // Each area has its share of accepted spots and its own variants: 0 to 2 in the forest, 3
        // in the marsh, 2 on the meadow, and the 0 or 1 already drawn elsewhere.
        switch (area) {
            case Area::Forest:
                chance = 1.f;
                variant = static_cast<int>(rng.Next() % 3);
                break;
            case Area::Upland:
                chance = 0.12f;
                break;
            case Area::Marsh:
                chance = 0.35f;
                variant = 3;
                break;
            case Area::Meadow:
                chance = 0.015f;
                variant = 2;
                break;
            default:
                chance = 0.02f;
                break;
        }
        // The draw goes first, so on the meadow about 98 of 100 spots drop out before the costly
        // distance test.
        if (rng.Unit() >= chance || !clearOfLandmarks(x, z, 14.f)) continue;
        m.trees_.push_back({at(x, z), rng.Range(0.8f, 1.5f), rng.Range(0.f, 360.f), variant});
    }
    // Rocks: boulders thick on the upland, scattered elsewhere.
    tries = 0;
    while (static_cast<int>(m.rocks_.size()) < s.rocks && tries++ < s.rocks * 30) {
        float x = rng.Range(-half, half), z = rng.Range(-half, half);
        if (!dryFlat(x, z, 45.f) || !clearOfLandmarks(x, z, 8.f)) continue;
        const Area area = m.AreaAt(x, z);
        const float chance = area == Area::Upland ? 1.f : area == Area::Marsh ? 0.05f : 0.15f;
        if (rng.Unit() >= chance) continue;
        // Upland boulders grow to 3.84 at most, against 2.4 elsewhere.
        const float big = area == Area::Upland ? 1.6f : 1.f;
        m.rocks_.push_back(
            {at(x, z), rng.Range(0.6f, 2.4f) * big, rng.Range(0.f, 360.f), static_cast<int>(rng.Next() % 2)});
    }
    // Small plants, each where it grows.
    auto scatter = [&](std::vector<Prop>& out, int count, auto&& fits, float lo, float hi, int variants) {
        // The same limit of 30 tries per plant as for trees. The caller's test runs before the
        // path distance, and variants must be at least 1 because it divides the draw.
        int t = 0;
        while (static_cast<int>(out.size()) < count && t++ < count * 30) {
            const float x = rng.Range(-half, half), z = rng.Range(-half, half);
            // Plants may stand closer to a path than trees and rocks, from 0.6 of its width, so
            // its edges are overgrown.
            if (!m.Contains(x, z, 20.f) || !fits(x, z) || m.PathDistance(x, z) < s.pathWidth * 0.6f) continue;
            out.push_back({at(x, z), rng.Range(lo, hi), rng.Range(0.f, 360.f),
                           static_cast<int>(rng.Next() % static_cast<std::uint32_t>(variants))});
        }
    };
    scatter(
        m.bushes_, s.bushes,
        [&](float x, float z) {
            // Every fitting spot in the woods takes a bush, but only 4 in 100 outside them.
            return dryFlat(x, z, 32.f) && (m.ForestAmount(x, z) > 0.5f ? true : rng.Unit() < 0.04f);
        },
        0.6f, 1.3f, 3);
    // Flowers in drifts: a seed spot and a few round it.
    scatter(
        m.flowers_, s.flowers,
        [&](float x, float z) {
            // The drifts come from the noise: only where it is above 0.5 do flowers grow, which
            // leaves bare meadow between patches.
            return dryFlat(x, z, 20.f) && m.AreaAt(x, z) == Area::Meadow &&
                   Fbm(x / 20.f, z / 20.f, s.seed + 51u, 2) > 0.5f;
        },
        0.7f, 1.3f, 4);
    scatter(
        m.grass_, s.grass,
        [&](float x, float z) {
            const Area a = m.AreaAt(x, z);
            // The marsh is thinned to three spots in ten, and the lower noise limit gives wider
            // patches than the flowers have.
            return dryFlat(x, z, 25.f) && (a == Area::Meadow || (a == Area::Marsh && rng.Unit() < 0.3f)) &&
                   Fbm(x / 30.f, z / 30.f, s.seed + 57u, 2) > 0.42f;
        },
        0.7f, 1.4f, 2);
    scatter(
        m.reeds_, s.reeds,
        [&](float x, float z) {
            const float h = m.HeightAt(x, z);
            const Area a = m.AreaAt(x, z);
            // Reeds do not use dryFlat, which would refuse this band from 0.6 under the water to
            // 0.5 over it.
            const bool shore = h > s.waterLevel - 0.6f && h < s.waterLevel + 0.5f;
            return shore && (a == Area::Lake || a == Area::Marsh || a == Area::River) &&
                   std::hypot(x - m.lakeCenter_.x, z - m.lakeCenter_.z) > 8.f;
        },
        0.8f, 1.4f, 2);

    // Start on dry, flat ground close to the middle.
    m.spawn_ = Vector3(0.f, m.HeightAt(0.f, 0.f), 0.f);
    // Searches outwards in rings 4 metres apart, 16 directions each, and takes the first fit, so
    // the start is near the middle. If no ring has one, the middle itself stays.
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
    // Yaw is measured from +z, so below sine gives x and cosine gives z, the reverse of OnCircle.
    const float lakeYaw = std::atan2(toLake.x, toLake.z);
    // A larger prop keeps a larger distance: with room 6, a rock of scale 2 must be at least 8
    // metres away.
    auto clear = [&](const Vector3& p, const std::vector<Prop>& props, float room) {
        for (const Prop& q : props)
            if (std::hypot(q.position.x - p.x, q.position.z - p.z) < room + q.scale) return false;
        return true;
    };
    // The fallback when none of the directions below fits.
    m.home_ = m.spawn_ + Vector3(std::sin(lakeYaw + 0.9f), 0.f, std::cos(lakeYaw + 0.9f)) * 14.f;
    // Tried in order of preference: about 52 degrees to either side of the lake view first, then
    // further round, and straight behind the start last.
    for (float offset : {0.9f, -0.9f, 1.4f, -1.4f, 2.f, -2.f, 2.6f, -2.6f, 3.14f}) {
        const float a = lakeYaw + offset;
        const Vector3 p = m.spawn_ + Vector3(std::sin(a), 0.f, std::cos(a)) * 14.f;
        if (!dryFlat(p.x, p.z, 14.f) || !clear(p, m.rocks_, 6.f) || !clear(p, m.trees_, 6.f)) continue;
        m.home_ = p;
        break;
    }
    // Height is read again for the chosen spot and raised by 0.1, since the sum above carries the
    // start's height or the fallback's.
    m.home_.y = m.HeightAt(m.home_.x, m.home_.z) + 0.1f;
    const Vector3 back = m.spawn_ - m.home_;
    // Turns the mouth towards the start; the two are 14 metres apart, so the direction is always
    // defined.
    m.homeYaw_ = std::atan2(back.x, back.z) * engine::Mathf::Rad2Deg;
    return m;
}

}  // namespace Mossgrove::World
