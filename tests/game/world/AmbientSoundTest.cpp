// The sound bed by place and hour, and the footsteps by ground.
#include <cmath>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "game/creatures/DayTimeController.h"
#include "game/world/AmbientSound.h"
#include "game/world/Footsteps.h"
#include "game/world/WorldTour.h"

using namespace engine;
using namespace Mossgrove::World;
using Mossgrove::Sound::Ground;

namespace {

// The second argument of Mix is the daylight, 1 by day and 0 by night. The third brings in the
// water: the meadow has none with it at 0 and more than 0.5 with it at 1.
TEST(AmbientSoundMix, EachPlaceAndHourHasItsOwnBed) {
    const auto forestDay = AmbientSound::Mix(Area::Forest, 1.f, 0.f, 0.f);
    const auto forestNight = AmbientSound::Mix(Area::Forest, 0.f, 0.f, 0.f);
    const auto upland = AmbientSound::Mix(Area::Upland, 1.f, 0.f, 0.f);
    const auto marshNight = AmbientSound::Mix(Area::Marsh, 0.f, 0.f, 0.f);
    const auto meadowDay = AmbientSound::Mix(Area::Meadow, 1.f, 0.f, 0.f);
    EXPECT_GT(forestDay[AmbientSound::Birds], 0.5f);
    EXPECT_EQ(forestNight[AmbientSound::Birds], 0.f);
    // Asks for a margin and not an exact level, so the mix can be retuned as long as the night
    // stays clearly richer in insects.
    EXPECT_GT(forestNight[AmbientSound::Insects], forestDay[AmbientSound::Insects] + 0.3f);
    EXPECT_GT(upland[AmbientSound::Wind], meadowDay[AmbientSound::Wind] * 2.f);
    EXPECT_GT(marshNight[AmbientSound::Frogs], 0.5f);
    EXPECT_EQ(meadowDay[AmbientSound::Water], 0.f);
    EXPECT_GT(AmbientSound::Mix(Area::Meadow, 1.f, 1.f, 0.f)[AmbientSound::Water], 0.5f);
    // With the last two arguments at full as well, no level may pass 1.
    for (float v : AmbientSound::Mix(Area::Marsh, 0.f, 1.f, 1.f)) EXPECT_LE(v, 1.f);
}

class FootstepsTest : public enginetest::EngineTest {
protected:
    void SetUp() override { map = std::make_shared<const WorldMap>(WorldMap::Generate({})); }
    std::shared_ptr<const WorldMap> map;
};

TEST_F(FootstepsTest, GroundFollowsThePlaceUnderfoot) {
    // Off the paths, deep in the forest and the marsh.
    auto offPath = [&](Vector3 centre, Area area) {
        // Searches rings outward from the centre, at radius 5, 8 and so on up to 59, and returns
        // the first spot that meets the conditions. If none does, the centre itself is returned
        // and the check on its ground decides.
        for (float r = 5.f; r < 60.f; r += 3.f)
            for (float a = 0.f; a < 6.28f; a += 0.4f) {
                const float x = centre.x + std::cos(a) * r, z = centre.z + std::sin(a) * r;
                // Paths give Sand and the ford gives Water, so a spot near either might not show
                // the area's own ground.
                if (map->AreaAt(x, z) == area && map->PathDistance(x, z) > 6.f &&
                    map->HeightAt(x, z) > map->settings().waterLevel + 0.2f)
                    return Vector3(x, 0.f, z);
            }
        return centre;
    };
    const Vector3 forest = offPath(map->forestCenter(), Area::Forest);
    EXPECT_EQ(Footsteps::GroundAt(*map, forest.x, forest.z), Ground::Leaves);
    const Vector3 marsh = offPath(map->marshCenter(), Area::Marsh);
    EXPECT_EQ(Footsteps::GroundAt(*map, marsh.x, marsh.z), Ground::Mud);
    const auto path = map->paths()[0][map->paths()[0].size() / 2];
    EXPECT_EQ(Footsteps::GroundAt(*map, path.x, path.z), Ground::Sand);
    const auto* ruins = map->FindLandmark(LandmarkKind::Ruins);
    EXPECT_EQ(Footsteps::GroundAt(*map, ruins->position.x, ruins->position.z), Ground::Stone);
    const auto ford = map->fords()[0];
    EXPECT_EQ(Footsteps::GroundAt(*map, ford.x, ford.z), Ground::Water);
    // The argument is a speed: steps have to get longer as the animal goes faster.
    EXPECT_LT(Footsteps::Stride(1.5f), Footsteps::Stride(7.f));
}

TEST_F(FootstepsTest, WalkingStepsAndStandingDoesNot) {
    GameObject* animal = GameObject::Create("Animal");
    Vector3 at = WorldTour::ViewOf(*map, "meadow")->position;
    animal->transform()->SetPosition(at);
    Footsteps* steps = Footsteps::Attach(animal, map);
    StepFrames(60);
    // Sixty frames on the spot: time alone must not produce a step.
    EXPECT_EQ(steps->stepsTaken, 0);
    // Two metres a second for three seconds: a stride of about 0.7 m.
    for (int i = 0; i < 180; ++i) {
        at.x += 2.f / 60.f;
        // The height follows the ground, so the animal stays on the surface as x changes.
        at.y = map->HeightAt(at.x, at.z);
        animal->transform()->SetPosition(at);
        Step();
    }
    // 6 m at about 0.7 m a stride makes 8 or 9 steps; the bounds leave room on both sides.
    EXPECT_GE(steps->stepsTaken, 6);
    EXPECT_LE(steps->stepsTaken, 12);
}

}  // namespace
