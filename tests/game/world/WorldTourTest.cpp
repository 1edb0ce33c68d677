// Places named on the command line, and where the tour stands to look at them.
#include <gtest/gtest.h>

#include "game/scenes/WorldMap.h"
#include "game/world/WorldTour.h"

using namespace Mossgrove::World;

namespace {

TEST(WorldTour, ReadsPlaceAndHourAndRefusesNonsense) {
    struct Case {
        const char* text;
        bool ok;
        float hour;
    };
    // A bare place gets 13 as its hour, while "@0" is a real hour and not a missing one. Among the
    // refused texts are an unknown place, an hour past the end of the day, and a number with
    // something after it.
    for (Case c : {Case{"forest", true, 13.f}, Case{"lake@22", true, 22.f}, Case{"lookout@0", true, 0.f},
                   Case{"desert", false, 0.f}, Case{"forest@25", false, 0.f}, Case{"forest@x", false, 0.f},
                   Case{"forest@3h", false, 0.f}, Case{"", false, 0.f}}) {
        const auto stop = WorldTour::Parse(c.text);
        EXPECT_EQ(stop.has_value(), c.ok) << c.text;
        // A wrong presence is already reported above; this keeps an empty optional from being
        // read.
        if (stop && c.ok) {
            EXPECT_FLOAT_EQ(stop->hour, c.hour) << c.text;
        }
    }
}

TEST(WorldTour, EveryPlaceHasADryViewpointAndTheBenchmarkSeesEveryArea) {
    const WorldMap m = WorldMap::Generate({});
    for (const std::string& place : WorldTour::PlaceNames()) {
        const auto view = WorldTour::ViewOf(m, place);
        // Has to be an ASSERT, since the next check dereferences view.
        ASSERT_TRUE(view.has_value()) << place;
        EXPECT_FALSE(m.IsUnderWater(view->position.x, view->position.z)) << place;
    }
    // Counts the plan's stops by area, passing over places that are not area names; each area must
    // come up exactly twice.
    int areasSeen[AREA_COUNT] = {};
    for (const TourStop& s : WorldTour::BenchmarkPlan())
        if (auto a = AreaFromName(s.place)) ++areasSeen[static_cast<int>(*a)];
    for (int a = 0; a < AREA_COUNT; ++a) EXPECT_EQ(areasSeen[a], 2) << AreaName(static_cast<Area>(a));
}

}  // namespace
