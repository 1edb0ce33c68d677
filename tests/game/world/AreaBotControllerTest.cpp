// Which species the world's spawner draws from, by the player's place and level.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/world/AreaBotController.h"

using namespace Mossgrove::World;

namespace {

int CountOf(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

const std::vector<AreaBotController::Resident> RESIDENTS = {
    {"Hare", {Area::Meadow, Area::Upland}, 1},
    {"Wolf", {Area::Forest, Area::Upland}, 2},
    {"Bear", {Area::Forest}, 5},
    {"Otter", {Area::River}, 2},
};

TEST(AreaBotController, DrawsTheSpeciesOfThePlaceWeightedByTheLevel) {
    struct Case {
        Area area;
        int level;
        int hare, wolf, bear, otter;
    };
    const Case cases[] = {
        {Area::Meadow, 1, 4, 0, 0, 0},  // only the meadow's own
        {Area::Forest, 1, 0, 4, 1, 0},  // the bear is far above a new player
        {Area::Forest, 5, 0, 2, 4, 0},  // later the bear comes often, the wolf less
        {Area::Upland, 4, 2, 2, 0, 0}, {Area::Marsh, 2, 4, 4, 1, 4},  // nobody lives here: everyone may come
    };
    for (const Case& c : cases) {
        const auto names = AreaBotController::NamesFor(RESIDENTS, c.area, c.level);
        EXPECT_EQ(CountOf(names, "Hare"), c.hare) << AreaName(c.area) << " level " << c.level;
        EXPECT_EQ(CountOf(names, "Wolf"), c.wolf) << AreaName(c.area) << " level " << c.level;
        EXPECT_EQ(CountOf(names, "Bear"), c.bear) << AreaName(c.area) << " level " << c.level;
        EXPECT_EQ(CountOf(names, "Otter"), c.otter) << AreaName(c.area) << " level " << c.level;
    }
}

TEST(AreaBotController, MoreAnimalsAsTheLevelRisesUpToACap) {
    EXPECT_EQ(AreaBotController::CountFor(10, 0.75f, 6, 1), 10);
    EXPECT_EQ(AreaBotController::CountFor(10, 0.75f, 6, 3), 11);
    EXPECT_EQ(AreaBotController::CountFor(10, 0.75f, 6, 5), 13);
    EXPECT_EQ(AreaBotController::CountFor(10, 0.75f, 6, 40), 16);
    EXPECT_EQ(AreaBotController::CountFor(10, 0.75f, 6, 0), 10);  // a broken level adds none
}

}  // namespace
