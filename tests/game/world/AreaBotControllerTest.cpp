// Which species the world's spawner draws from, by the player's place and level.
#include <algorithm>
#include <cmath>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "game/world/AreaBotController.h"

using namespace engine;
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
        {Area::Forest, 1, 0, 4, 0, 0},  // the bear is far above a new player: not yet
        {Area::Forest, 2, 0, 4, 1, 0},  // now and then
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

namespace {

class SpotProbe : public AreaBotController {
public:
    using AreaBotController::AllowSpawnAt;
};

class AreaBotControllerSpotTest : public enginetest::EngineTest {};

TEST_F(AreaBotControllerSpotTest, KeepsAnimalsOffCliffsAndLedgesOutOfReach) {
    auto map = std::make_shared<const WorldMap>(WorldMap::Generate({}));
    GameObject* playerGo = GameObject::Create("Player");
    const auto lookout = *map->FindLandmark(LandmarkKind::Lookout);
    // Below the plateau, on the ramp's foot side.
    const Vector3 below =
        map->uplandCenter() + glm::normalize(Vector3(-map->uplandCenter().x, 0.f, -map->uplandCenter().z)) *
                                  (map->settings().uplandRadius * 1.4f);
    playerGo->transform()->SetPosition(Vector3(below.x, map->HeightAt(below.x, below.z), below.z));
    GameObject* go = GameObject::Create("Spawner");
    go->SetActive(false);
    auto* probe = go->AddComponent<SpotProbe>();
    probe->map = map;
    probe->player.Reset(playerGo->transform());
    EXPECT_FALSE(probe->AllowSpawnAt(lookout.position));  // up on the plateau
    const Vector3 near(below.x + 3.f, map->HeightAt(below.x + 3.f, below.z), below.z);
    EXPECT_EQ(probe->AllowSpawnAt(near), map->SlopeAt(near.x, near.z) < AreaBotController::MAX_SLOPE);
    // A cliff face: the steepest spot round the plateau's edge.
    Vector3 cliff(0.f);
    float steepest = 0.f;
    for (float a = 0.f; a < 6.28f; a += 0.05f) {
        const Vector3 p = map->uplandCenter() +
                          Vector3(std::cos(a), 0.f, std::sin(a)) * (map->settings().uplandRadius * 0.95f);
        if (map->SlopeAt(p.x, p.z) > steepest) {
            steepest = map->SlopeAt(p.x, p.z);
            cliff = Vector3(p.x, map->HeightAt(p.x, p.z), p.z);
        }
    }
    playerGo->transform()->SetPosition(cliff);
    EXPECT_FALSE(probe->AllowSpawnAt(cliff));
}

}  // namespace
