/*
 * Checks the world generator on its own, with no scene: Generate turns settings into a map, and
 * the tests ask that map for heights, slopes, areas and placed things. Rules that must hold for
 * any world are tried on seeds 1, 5 and 99, with the seed in most failure messages, so that one
 * lucky layout cannot pass for a rule. The other tests compare maps with each other or use the
 * default settings.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/scenes/WorldMap.h"

using namespace Mossgrove::World;

namespace {

TEST(WorldMap, SameSeedSameWorldOtherSeedOtherWorld) {
    WorldSettings s;
    s.seed = 1;
    WorldMap a = WorldMap::Generate(s), b = WorldMap::Generate(s);
    // The heights have to match exactly, value for value, while the trees are compared by number
    // only.
    EXPECT_EQ(a.heights(), b.heights());
    EXPECT_EQ(a.trees().size(), b.trees().size());
    s.seed = 2;
    WorldMap c = WorldMap::Generate(s);
    EXPECT_NE(a.heights(), c.heights());
}

TEST(WorldMap, HasHillsALakeARiverAndADryStart) {
    for (std::uint32_t seed : {1u, 5u, 99u}) {
        WorldSettings s;
        s.seed = seed;
        WorldMap m = WorldMap::Generate(s);
        EXPECT_GE(s.size, 600.f);
        EXPECT_LT(m.HeightAt(m.lakeCenter().x, m.lakeCenter().z), s.waterLevel - 2.f) << seed;
        // Every inner river point lies in water.
        auto& river = m.riverPath();
        // The first two points and the last are left out: of 10 points, 2 to 8 are checked. Adding
        // 1 to i, instead of taking 1 from the unsigned size, keeps an empty river from wrapping
        // round to a huge limit.
        for (std::size_t i = 2; i + 1 < river.size(); ++i)
            EXPECT_TRUE(m.IsUnderWater(river[i].x, river[i].z)) << seed << " river point " << i;
        float highest = *std::max_element(m.heights().begin(), m.heights().end());
        EXPECT_GT(highest, 20.f);
        EXPECT_GT(m.spawnPoint().y, s.waterLevel + 0.5f);
        EXPECT_LT(m.SlopeAt(m.spawnPoint().x, m.spawnPoint().z), 15.f);
        // The setting is a wish, not a promise: the map may hold fewer trees, but more than half
        // of those asked for.
        EXPECT_GT(m.trees().size(), static_cast<std::size_t>(s.trees / 2));
        for (auto& t : m.trees()) ASSERT_GT(t.position.y, s.waterLevel) << "tree in water";
        EXPECT_GE(m.water().size(), 2u);
    }
}

TEST(WorldMap, HeightOutsideTheMapIsClampedNotGarbage) {
    WorldMap m = WorldMap::Generate({});
    float edge = m.HeightAt(320.f, 0.f);
    // Both heights agree when x = 320 and x = 5000 are clamped to the same border point.
    EXPECT_FLOAT_EQ(m.HeightAt(5000.f, 0.f), edge);
    EXPECT_TRUE(std::isfinite(m.HeightAt(-1e6f, 1e6f)));
}

}  // namespace

namespace {

using Mossgrove::World::Area;
using Mossgrove::World::LandmarkKind;

// Every place is there, large enough to walk about in, and its landmark stands in it.
TEST(WorldMap, EveryPlaceIsThereWithItsLandmark) {
    for (std::uint32_t seed : {1u, 5u, 99u}) {
        WorldSettings s;
        s.seed = seed;
        WorldMap m = WorldMap::Generate(s);
        int counts[AREA_COUNT] = {};
        // The grid has 71 by 71 points, 8 apart, so each stands for 64 square units. More than 40
        // hits means an area of at least about 2600 square units, though not necessarily in one
        // piece.
        for (float z = -280.f; z <= 280.f; z += 8.f)
            for (float x = -280.f; x <= 280.f; x += 8.f) ++counts[static_cast<int>(m.AreaAt(x, z))];
        for (int a = 0; a < AREA_COUNT; ++a)
            EXPECT_GT(counts[a], 40) << seed << " " << AreaName(static_cast<Area>(a));
        struct Case {
            LandmarkKind kind;
            Area area;
        };
        // Pairs each landmark with the area it has to stand in. The waterfall is not in the list
        // and is only checked to exist.
        for (Case c : {Case{LandmarkKind::GreatTree, Area::Forest}, Case{LandmarkKind::Lookout, Area::Upland},
                       Case{LandmarkKind::RockArch, Area::Upland}, Case{LandmarkKind::Ruins, Area::Meadow}}) {
            const Mossgrove::World::Landmark* l = m.FindLandmark(c.kind);
            ASSERT_NE(l, nullptr) << seed;
            EXPECT_EQ(m.AreaAt(l->position.x, l->position.z), c.area) << seed << " " << l->name;
            EXPECT_GT(l->position.y, s.waterLevel + 0.5f) << seed << " " << l->name;
        }
        ASSERT_NE(m.FindLandmark(LandmarkKind::Waterfall), nullptr);
        // The lookout sees over the land: the plateau stands well above the ground round it.
        const auto c = m.uplandCenter();
        float around = 0.f;
        // Sixteen steps of 0.3927 radians, 22.5 degrees each, make one full turn on a ring 1.3
        // radii out, beyond the plateau's edge. If the ground there averages 10, the lookout has
        // to stand higher than 18.
        for (int k = 0; k < 16; ++k) {
            const float a = static_cast<float>(k) * 0.3927f;
            around += m.HeightAt(c.x + std::cos(a) * s.uplandRadius * 1.3f,
                                 c.z + std::sin(a) * s.uplandRadius * 1.3f);
        }
        EXPECT_GT(m.FindLandmark(LandmarkKind::Lookout)->position.y, around / 16.f + 8.f) << seed;
    }
}

TEST(WorldMap, UplandHasCliffsAndAWalkableRampAndTheRiverHasFords) {
    for (std::uint32_t seed : {1u, 5u, 99u}) {
        WorldSettings s;
        s.seed = seed;
        WorldMap m = WorldMap::Generate(s);
        const auto c = m.uplandCenter();
        float steepest = 0.f;
        // Goes round just inside the rim in about 126 steps and keeps the steepest slope. One
        // cliff is enough, since the ramp has to leave a gentle stretch somewhere.
        for (float a = 0.f; a < 6.28f; a += 0.05f) {
            const float x = c.x + std::cos(a) * s.uplandRadius * 0.95f,
                        z = c.z + std::sin(a) * s.uplandRadius * 0.95f;
            steepest = std::max(steepest, m.SlopeAt(x, z));
        }
        EXPECT_GT(steepest, 45.f) << seed << ": no cliff round the upland";
        // The path up to the lookout never climbs steeper than an animal can walk.
        const auto& lookout = *m.FindLandmark(LandmarkKind::Lookout);
        const std::vector<engine::Vector3>* up = nullptr;
        // The path is recognised by where it ends: its last point lies within 1 unit of the
        // lookout, measured flat. If several end there, the last one is checked.
        for (const auto& p : m.paths())
            if (std::hypot(p.back().x - lookout.position.x, p.back().z - lookout.position.z) < 1.f) up = &p;
        ASSERT_NE(up, nullptr) << seed;
        for (std::size_t i = 1; i < up->size(); ++i) {
            const auto& a = (*up)[i - 1];
            const auto& b = (*up)[i];
            // Climb over flat distance, downhill counted like uphill: 3 up over 4 along gives
            // 0.75, about 37 degrees, and already fails. The floor of 0.1 prevents a division by
            // zero when two points lie above each other.
            const float rise = std::fabs(b.y - a.y) / std::max(0.1f, std::hypot(b.x - a.x, b.z - a.z));
            EXPECT_LT(rise, 0.75f) << seed << " path point " << i;
        }
        ASSERT_EQ(m.fords().size(), 2u);
        // A ford has to fit a narrow band: not under water, yet less than 0.1 above the water
        // level.
        for (const auto& f : m.fords()) {
            EXPECT_FALSE(m.IsUnderWater(f.x, f.z)) << seed << ": a ford too deep to walk";
            EXPECT_LT(m.HeightAt(f.x, f.z), s.waterLevel + 0.1f) << seed << ": a ford above the water";
        }
    }
}

TEST(WorldMap, PlantsGrowWhereTheyBelong) {
    WorldMap m = WorldMap::Generate({});
    const float water = m.settings().waterLevel;
    int forestTrees = 0;
    for (const auto& t : m.trees()) forestTrees += m.AreaAt(t.position.x, t.position.z) == Area::Forest;
    // Multiplying before dividing matters in whole numbers: 305 trees give 1830 / 10 = 183, while
    // 6 / 10 taken first would be 0.
    EXPECT_GT(forestTrees, static_cast<int>(m.trees().size()) * 6 / 10);
    for (const auto& f : m.flowers()) ASSERT_EQ(m.AreaAt(f.position.x, f.position.z), Area::Meadow);
    for (const auto& r : m.reeds()) {
        // Reeds may stand a little way up the bank, up to 0.6 above the water.
        ASSERT_LT(r.position.y, water + 0.6f);
        ASSERT_NE(m.AreaAt(r.position.x, r.position.z), Area::Meadow);
    }
    EXPECT_GT(m.bushes().size(), 100u);
    EXPECT_GT(m.grass().size(), 100u);
    EXPECT_GT(m.reeds().size(), 100u);
    EXPECT_FALSE(m.paths().empty());
}

TEST(WorldMap, AreaNamesRoundTrip) {
    // Needs the areas to be numbered from 0 without gaps. A name that belongs to no area gives an
    // empty optional, not some default area.
    for (int a = 0; a < AREA_COUNT; ++a)
        EXPECT_EQ(AreaFromName(AreaName(static_cast<Area>(a))), static_cast<Area>(a));
    EXPECT_FALSE(AreaFromName("desert").has_value());
}

}  // namespace
