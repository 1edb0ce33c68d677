/*
 * Walks the player into the den and out again, twice in and once out, counting how often the den's
 * scene is loaded. Entering the door's volume starts an additive load behind a loading screen, and
 * arrival moves player and camera to the den. The exit closes that scene and puts the player back
 * inside the door's volume, which must not count as walking in. Only leaving the volume and coming
 * back may load the den again.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/home/HomePrefabs.h"
#include "game/home/OnLevelLoadTeleport.h"
#include "game/home/OnLevelTeleportBack.h"
#include "game/home/WhenPlayerEnterAsyncLevelLoad.h"
#include "game/scenes/SceneFixture.h"

namespace {

using Mossgrove::Data::Home::HomePrefabs;
using Mossgrove::Data::Home::OnLevelLoadTeleport;
using Mossgrove::Data::Home::WhenPlayerEnterAsyncLevelLoad;

class HomeEntranceTest : public InGameFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since the door is looked up in the scene it prepares.
        InGameFixture::SetUp();
        door = engine::FindObjectOfType<WhenPlayerEnterAsyncLevelLoad>();
        ASSERT_NE(door, nullptr);
        engine::SceneManager::sceneLoaded.AddOwned(
            this, [this](engine::Scene* s, engine::LoadSceneMode mode) {
                // Counts additive loads of the den only, so other scene loads do not disturb the
                // totals.
                if (s && s->name() == HomePrefabs::SCENE && mode == engine::LoadSceneMode::Additive)
                    ++homeLoads;
            });
    }
    // The handler captures this fixture, so it must be gone before the fixture is.
    void TearDown() override { engine::SceneManager::sceneLoaded.RemoveAll(this); }

    engine::Vector3 At() const { return player->transform()->position(); }
    void MoveTo(const engine::Vector3& p) { player->transform()->SetPosition(p); }
    bool HomeOpen() const { return engine::SceneManager::GetSceneByName(HomePrefabs::SCENE) != nullptr; }
    // Distance on the ground; height is left out because the player and the door's origin need not
    // be level.
    float FromDoor() const {
        const engine::Vector3 d = At() - door->transform()->position();
        return std::sqrt(d.x * d.x + d.z * d.z);
    }

    WhenPlayerEnterAsyncLevelLoad* door = nullptr;
    int homeLoads = 0;
};

TEST_F(HomeEntranceTest, WalkingInLoadsTheDenOnceAndTheWayOutLandsInsideTheDoorWithoutASecondLoad) {
    engine::GameObject* screen = door->loading.get();
    ASSERT_NE(screen, nullptr);
    MoveTo(door->transform()->position() + engine::Vector3(0.f, 0.05f, 0.f));
    // Two frames are enough for the door to notice the player, but the load is still under way, so
    // the screen can be caught showing.
    Step();
    Step();
    EXPECT_TRUE(door->blockReturningFromLevel);
    EXPECT_TRUE(screen->activeSelf());  // the bar while the den loads
    Seconds(1.f);
    EXPECT_EQ(homeLoads, 1);
    EXPECT_FALSE(screen->activeSelf());  // hidden when done, even though the bar stopped short of 1
    // Inside: the player and the camera were taken to the den.
    auto* arrival = engine::FindObjectOfType<OnLevelLoadTeleport>();
    ASSERT_NE(arrival, nullptr);
    const engine::Vector3 den = HomePrefabs::ORIGIN;
    // Wide bounds on x alone: enough to tell the den from the door without fixing the exact
    // arrival point.
    EXPECT_LT(std::fabs(At().x - den.x), 20.f);
    EXPECT_LT(std::fabs(engine::Camera::main()->transform()->position().x - den.x), 30.f);
    Seconds(1.f);
    EXPECT_EQ(homeLoads, 1);  // standing inside loads nothing more

    // Through the gap in the den's wall.
    auto* exit = engine::FindObjectOfType<Mossgrove::Data::Home::OnLevelTeleportBack>();
    ASSERT_NE(exit, nullptr);
    MoveTo(exit->transform()->position() - engine::Vector3(0.f, 1.2f, 0.f));
    Seconds(0.5f);
    EXPECT_FALSE(HomeOpen());
    EXPECT_LT(FromDoor(), 1.5f);                  // back at the door, inside its volume
    EXPECT_FALSE(door->blockReturningFromLevel);  // the return only re-armed it
    // The player stands in the door's volume all this time; a door that took the return for a new
    // visit would raise the count to 2.
    Seconds(1.f);
    EXPECT_EQ(homeLoads, 1);
    EXPECT_EQ(ActiveScene(), "game");

    // Out and in again: the den loads anew.
    MoveTo(door->transform()->position() + door->transform()->forward() * 8.f +
           engine::Vector3(0.f, 0.5f, 0.f));
    // Time outside for the door to see the player leave; without it the next move could look like
    // never having left.
    Seconds(0.5f);
    MoveTo(door->transform()->position() + engine::Vector3(0.f, 0.05f, 0.f));
    Seconds(1.f);
    EXPECT_EQ(homeLoads, 2);
    EXPECT_TRUE(HomeOpen());
}

}  // namespace
