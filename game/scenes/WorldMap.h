#pragma once
// The open world's layout, made from a seed: a heightfield with meadows, a dense forest, a
// rocky upland with cliffs, a lake with its beach, a river with two fords and a marsh; the
// landmarks to steer by, the paths between them, and where every tree, rock, bush, flower, tuft
// and reed stands. Pure data, so the scene builder, the navmesh, the spawners and the tests all
// read the same map.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
    // The named places.
    float uplandRadius = 80.f;  // units
    float uplandHeight = 16.f;  // units the plateau stands above the land round it
    float forestRadius = 85.f;  // units, the deep forest round the great tree
    float marshRadius = 55.f;   // units
    float pathWidth = 3.f;      // units
    // Small plants and stones drawn without colliders.
    int bushes = 700;
    int flowers = 1400;
    int grass = 1600;
    int reeds = 700;
};

// The places a player can name. The order is part of the save-free content: species list
// theirs by name (AreaName).
enum class Area { Meadow, Forest, Upland, Lake, River, Marsh };
inline constexpr int AREA_COUNT = 6;
// "meadow", "forest", "upland", "lake", "river", "marsh".
const char* AreaName(Area area);
std::optional<Area> AreaFromName(std::string_view name);

enum class LandmarkKind { GreatTree, RockArch, Ruins, Lookout, Waterfall };

// Something seen from afar to steer by. `name` is its text key.
struct Landmark {
    LandmarkKind kind = LandmarkKind::Ruins;
    std::string name;
    engine::Vector3 position;
    float yaw = 0.f;  // degrees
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

    // Which place a point belongs to, and how much of each (0..1) for blending the ground.
    Area AreaAt(float x, float z) const;
    float ForestAmount(float x, float z) const;
    float UplandAmount(float x, float z) const;
    float MarshAmount(float x, float z) const;
    // Horizontal distance to the river's middle line, and to the nearest path.
    float RiverDistance(float x, float z) const;
    float PathDistance(float x, float z) const;

    // Trees include the marsh's dead snags (variant 3) and broadleaves (variant 2).
    const std::vector<Prop>& trees() const { return trees_; }
    const std::vector<Prop>& rocks() const { return rocks_; }
    const std::vector<WaterVolume>& water() const { return water_; }
    // Undergrowth, meadow flowers (variant: colour), tall grass tufts, reeds at the lake and the
    // marsh, and the stepping stones of the fords: no colliders.
    const std::vector<Prop>& bushes() const { return bushes_; }
    const std::vector<Prop>& flowers() const { return flowers_; }
    const std::vector<Prop>& grass() const { return grass_; }
    const std::vector<Prop>& reeds() const { return reeds_; }
    const std::vector<Prop>& stones() const { return stones_; }
    const std::vector<Landmark>& landmarks() const { return landmarks_; }
    const Landmark* FindLandmark(LandmarkKind kind) const;
    // Each path a polyline on the ground from the start out to a place.
    const std::vector<std::vector<engine::Vector3>>& paths() const { return paths_; }
    // Where the river is shallow enough to walk across.
    const std::vector<engine::Vector3>& fords() const { return fords_; }
    engine::Vector3 uplandCenter() const { return uplandCenter_; }
    engine::Vector3 forestCenter() const { return forestCenter_; }
    engine::Vector3 marshCenter() const { return marshCenter_; }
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
    std::vector<Prop> trees_, rocks_, bushes_, flowers_, grass_, reeds_, stones_;
    std::vector<WaterVolume> water_;
    std::vector<engine::Vector3> river_, fords_;
    std::vector<Landmark> landmarks_;
    std::vector<std::vector<engine::Vector3>> paths_;
    engine::Vector3 lakeCenter_{0.f};
    engine::Vector3 spawn_{0.f};
    engine::Vector3 uplandCenter_{0.f}, forestCenter_{0.f}, marshCenter_{0.f};
    float uplandRampAngle_ = 0.f;  // radians: the side where the plateau slopes gently down

    float UplandRaise(float x, float z) const;
    engine::Vector3 home_{0.f};
    float homeYaw_ = 0.f;
};

}  // namespace Mossgrove::World
