#include <gtest/gtest.h>

#include "game/scenes/WorldMap.h"

using namespace Mossgrove::World;

namespace {

TEST(WorldMap, SameSeedSameWorldOtherSeedOtherWorld) {
    WorldSettings s;
    s.seed = 1;
    WorldMap a = WorldMap::Generate(s), b = WorldMap::Generate(s);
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
        for (std::size_t i = 2; i + 1 < river.size(); ++i)
            EXPECT_TRUE(m.IsUnderWater(river[i].x, river[i].z)) << seed << " river point " << i;
        float highest = *std::max_element(m.heights().begin(), m.heights().end());
        EXPECT_GT(highest, 20.f);
        EXPECT_GT(m.spawnPoint().y, s.waterLevel + 0.5f);
        EXPECT_LT(m.SlopeAt(m.spawnPoint().x, m.spawnPoint().z), 15.f);
        EXPECT_GT(m.trees().size(), static_cast<std::size_t>(s.trees / 2));
        for (auto& t : m.trees()) ASSERT_GT(t.position.y, s.waterLevel) << "tree in water";
        EXPECT_GE(m.water().size(), 2u);
    }
}

TEST(WorldMap, HeightOutsideTheMapIsClampedNotGarbage) {
    WorldMap m = WorldMap::Generate({});
    float edge = m.HeightAt(320.f, 0.f);
    EXPECT_FLOAT_EQ(m.HeightAt(5000.f, 0.f), edge);
    EXPECT_TRUE(std::isfinite(m.HeightAt(-1e6f, 1e6f)));
}

}  // namespace
