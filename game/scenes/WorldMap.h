#pragma once
// The open world's layout, made from a seed: a heightfield with hills, meadows, a lake and a
// river, and where the forests and rocks stand. Pure data, so the scene builder, the navmesh,
// the spawners and the tests all read the same map.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Mossgrove::World {

struct WorldSettings {
    float size = 640.f;       // units along x and z, centred on the origin
    int resolution = 161;     // height samples per side
    float hillHeight = 26.f;  // units, the tallest inland hills
    float rimHeight = 45.f;   // units, the mountain rim that closes the world
    float waterLevel = 0.f;   // units; terrain below it is under water
    float lakeRadius = 55.f;  // units
    float riverWidth = 9.f;   // units
    int trees = 700;
    int rocks = 140;
    std::uint32_t seed = 1;
};

struct Prop {
    engine::Vector3 position;
    float scale = 1.f;
    float yaw = 0.f;  // degrees
    int variant = 0;
};

// A box of water the animal swims in (centre and half extents, axis-aligned after yaw).
struct WaterVolume {
    engine::Vector3 center;
    engine::Vector3 halfExtents;
    float yaw = 0.f;  // degrees
};

class WorldMap {
public:
    static WorldMap Generate(const WorldSettings& settings);

    const WorldSettings& settings() const { return settings_; }
    float spacing() const { return settings_.size / static_cast<float>(settings_.resolution - 1); }
    float origin() const { return -settings_.size * 0.5f; }
    // Row-major, z rows of x samples.
    const std::vector<float>& heights() const { return heights_; }
    float SampleHeight(int ix, int iz) const;
    // Bilinear height at a world position (clamped to the map).
    float HeightAt(float x, float z) const;
    engine::Vector3 NormalAt(float x, float z) const;
    bool IsUnderWater(float x, float z) const { return HeightAt(x, z) < settings_.waterLevel - 0.3f; }
    // Steepness in degrees from the horizontal.
    float SlopeAt(float x, float z) const;
    bool Contains(float x, float z, float margin = 0.f) const;

    const std::vector<Prop>& trees() const { return trees_; }
    const std::vector<Prop>& rocks() const { return rocks_; }
    const std::vector<WaterVolume>& water() const { return water_; }
    engine::Vector3 lakeCenter() const { return lakeCenter_; }
    const std::vector<engine::Vector3>& riverPath() const { return river_; }
    // A dry, flat place near the middle where the player starts.
    engine::Vector3 spawnPoint() const { return spawn_; }
    // The mouth of the player's den: dry, flat and clear of props, a short walk from the start,
    // facing back towards it (degrees about +Y, 0 = +Z).
    engine::Vector3 homeEntrance() const { return home_; }
    float homeEntranceYaw() const { return homeYaw_; }

private:
    WorldSettings settings_;
    std::vector<float> heights_;
    std::vector<Prop> trees_, rocks_;
    std::vector<WaterVolume> water_;
    std::vector<engine::Vector3> river_;
    engine::Vector3 lakeCenter_{0.f};
    engine::Vector3 spawn_{0.f};
    engine::Vector3 home_{0.f};
    float homeYaw_ = 0.f;
};

}  // namespace Mossgrove::World
