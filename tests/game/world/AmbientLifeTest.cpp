// The small unhunted life: butterflies on the meadow by day, birds off the forest, fish in the
// water, and none of it drawing the game's own random numbers.
#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/creatures/DayTimeController.h"
#include "game/scenes/WorldMap.h"
#include "game/world/AmbientLife.h"
#include "game/world/WorldTour.h"

using namespace engine;
using namespace Mossgrove::World;

namespace {

class AmbientLifeTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        map = std::make_shared<const WorldMap>(WorldMap::Generate({}));
        playerGo = GameObject::Create("Player");
        GameObject* dayGo = GameObject::Create("Day");
        // Inactive until holdHour and hour are set, so that the controller wakes with its clock
        // already held at noon.
        dayGo->SetActive(false);
        day = dayGo->AddComponent<Mossgrove::Game::DayTimeController>();
        day->holdHour = true;
        day->hour = 12.f;
        dayGo->SetActive(true);
        life = AmbientLife::Create(playerGo->transform(), day, map);
    }
    // The optional from ViewOf is dereferenced directly, so place must be a name that has a view.
    void StandAt(const std::string& place) {
        playerGo->transform()->SetPosition(WorldTour::ViewOf(*map, place)->position);
    }
    std::shared_ptr<const WorldMap> map;
    GameObject* playerGo = nullptr;
    Mossgrove::Game::DayTimeController* day = nullptr;
    AmbientLife* life = nullptr;
};

TEST_F(AmbientLifeTest, ButterfliesFlyOverTheMeadowByDayOnly) {
    StandAt("meadow");
    StepFrames(10);
    EXPECT_EQ(life->VisibleButterflies(), AmbientLife::BUTTERFLIES);
    // Each condition is broken alone: first the hour at the same place, then, back at noon, the
    // place.
    day->hour = 23.f;
    StepFrames(2);
    EXPECT_EQ(life->VisibleButterflies(), 0);
    day->hour = 12.f;
    StandAt("forest");
    StepFrames(2);
    EXPECT_EQ(life->VisibleButterflies(), 0);
}

TEST_F(AmbientLifeTest, BirdsTakeOffInTheForestAndFishJumpByTheLake) {
    StandAt("forest");
    bool flew = false;
    // Allows 1800 frames, 30 s at 60 frames a second, because the test does not control when a
    // flock takes off; the loop ends at the first one seen.
    for (int i = 0; i < 60 * 30 && !flew; ++i) {
        Step();
        flew = life->FlockFlying();
    }
    EXPECT_TRUE(flew);
    StandAt("lake");
    bool jumped = false;
    for (int i = 0; i < 60 * 30 && !jumped; ++i) {
        Step();
        jumped = life->FishJumping();
    }
    EXPECT_TRUE(jumped);
}

TEST_F(AmbientLifeTest, LeavesTheGamesRandomNumbersAlone) {
    StandAt("meadow");
    // The same seed gives the same first number, so expected is what an untouched sequence yields.
    // A draw by the ambient life during the 120 frames would move the shared sequence on, and the
    // value read at the end would be a later one.
    Random::InitState(42);
    const float expected = Random::value();
    Random::InitState(42);
    StepFrames(120);
    EXPECT_FLOAT_EQ(Random::value(), expected);
}

}  // namespace
