/*
 * Checks the planning of prop places on a small made-up world, with no scene or engine running.
 * Meadow describes the ground as functions for height, slope, water and bounds, and Desc gives the
 * home, the path, the obstacles and the woods. Plan turns the two into a list of placements, which
 * the tests measure against the same functions and distances. Further runs check that the plan
 * repeats for equal input, changes with the seed and is empty where no ground is dry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/destructibles/PropScatter.h"

using namespace engine;
using namespace Mossgrove::Game;

namespace {

// A meadow 200 units across sloping up east of x = 60, a pond round (-30, 0) and a straight
// river along z = 40.
PropScatter::Ground Meadow() {
    PropScatter::Ground g;
    g.heightAt = [](float x, float) { return x > 60.f ? (x - 60.f) * 0.6f : 0.f; };
    // Agrees with the height above: a rise of 0.6 per unit is an angle of atan 0.6, about 31
    // degrees. Change the two together.
    g.slopeAt = [](float x, float) { return x > 60.f ? 31.f : 0.f; };
    g.wet = [](float x, float z) { return std::hypot(x + 30.f, z) < 12.f || std::abs(z - 40.f) < 4.f; };
    g.inside = [](float x, float z) { return std::abs(x) < 100.f && std::abs(z) < 100.f; };
    return g;
}

PropScatter::Desc Desc() {
    PropScatter::Desc d;
    d.home = Vector3(0.f);
    // The middle of the pond.
    d.awayFrom = Vector3(-30.f, 0.f, 0.f);
    // Follows the middle of the river, which is wet for 4 units to both sides, so props for it
    // have to stand off the line itself.
    d.path = {Vector3(-100.f, 0.f, 40.f), Vector3(100.f, 0.f, 40.f)};
    // A row of 40 along z = -20, from x = -20 to 38.5 in steps of 1.5.
    for (int i = 0; i < 40; ++i) d.obstacles.emplace_back(-20.f + 1.5f * static_cast<float>(i), 0.f, -20.f);
    // Three of the obstacles double as woods, at x = -12.5, 10 and 32.5.
    d.woods = {d.obstacles[5], d.obstacles[20], d.obstacles[35]};
    return d;
}

// Distance over the ground with height left out, so a slope does not make two props seem further
// apart.
float Flat(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST(PropScatter, EveryPropStandsOnDryGentleGroundClearOfObstaclesAndOfEachOther) {
    const PropScatter::Ground g = Meadow();
    const PropScatter::Desc d = Desc();
    const auto props = PropScatter::Plan(d, g);
    ASSERT_GT(props.size(), 12u);
    int fences = 0, banks = 0, stumps = 0;
    for (std::size_t i = 0; i < props.size(); ++i) {
        const PropScatter::Placement& p = props[i];
        SCOPED_TRACE(testing::Message() << "prop " << i << " at " << p.position.x << ", " << p.position.z);
        EXPECT_TRUE(g.inside(p.position.x, p.position.z));
        EXPECT_FALSE(g.wet(p.position.x, p.position.z));
        EXPECT_LE(g.slopeAt(p.position.x, p.position.z), d.maxSlope);
        EXPECT_FLOAT_EQ(p.position.y, g.heightAt(p.position.x, p.position.z));
        for (const Vector3& o : d.obstacles) EXPECT_GE(Flat(o, p.position), d.clearance);
        // Looks at each pair once, from the later prop. A fence piece may stand 1 unit from what
        // was placed before it; other kinds need the full spacing.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(Flat(props[j].position, p.position),
                      p.kind == DestructiblePrefabs::Kind::Fence ? 1.f : d.spacing);
        fences += p.kind == DestructiblePrefabs::Kind::Fence;
        // Counts props less than 20 units from the middle of the river, whatever their kind.
        banks += std::abs(p.position.z - 40.f) < 20.f;
        stumps +=
            p.kind == DestructiblePrefabs::Kind::Stump && Flat(p.position, Vector3(0.f, 0.f, -20.f)) < 40.f;
    }
    EXPECT_EQ(fences, 4);  // the yard's fence
    EXPECT_GE(banks, 3);   // along the river
    EXPECT_GE(stumps, 3);  // at the woods
}

TEST(PropScatter, TheSameWorldGetsTheSamePropsAndAnotherSeedOthers) {
    const PropScatter::Ground g = Meadow();
    PropScatter::Desc d = Desc();
    const auto a = PropScatter::Plan(d, g), b = PropScatter::Plan(d, g);
    ASSERT_EQ(a.size(), b.size());
    // Compared exactly, since equal input must repeat the same arithmetic.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
    d.seed = 2;
    const auto c = PropScatter::Plan(d, g);
    bool differs = c.size() != a.size();
    // Runs only when the counts are equal, so c is not read past its end; a different count is
    // difference enough.
    for (std::size_t i = 0; !differs && i < a.size(); ++i) differs = a[i].position != c[i].position;
    EXPECT_TRUE(differs);
}

TEST(PropScatter, NoGroundAnywhereMeansNoProps) {
    PropScatter::Ground g = Meadow();
    g.wet = [](float, float) { return true; };
    // An empty list is the right answer here: the search for a dry place has to end although none
    // exists.
    EXPECT_TRUE(PropScatter::Plan(Desc(), g).empty());
}

}  // namespace
