// The pickups in the real game scene: placed on dry ground around the player's animal, and
// collected by walking into them with the animal's whole body, whose several colliders enter a
// pickup's volume together.
#include <gtest/gtest.h>

#include "engine/core/ObjectPool.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/flow/GameState.h"
#include "game/items/CoinItem.h"
#include "game/items/HealthPackItem.h"
#include "game/items/ItemController.h"
#include "game/items/ItemPrefabs.h"
#include "game/player/Player.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/SceneFixture.h"

using namespace engine;
using namespace Mossgrove;
using Mossgrove::Scenes::GameScenes;

namespace {

// The fixture supplies the running game scene with its player and game state, so these tests
// depend on real terrain, spawning and physics.
class ItemsInTheWorld : public InGameFixture {};

TEST_F(ItemsInTheWorld, CoinsAndPacksLieOnDryGroundAroundThePlayer) {
    auto* items = FindObjectOfType<Game::ItemController>();
    ASSERT_NE(items, nullptr);
    // Gives the controller time to spawn items before they are inspected.
    Seconds(40.f);
    auto content = Scenes::WorldContent::Shared();
    // Taken after the wait, since the radius is measured from where the player stands now.
    const Vector3 at = player->transform()->position();
    int placed = 0;
    for (const auto& o : items->spawnedObjects) {
        ++placed;
        EXPECT_NE(o->GetComponent<Game::InterractibleItem>(), nullptr);
        EXPECT_GT(o->transform()->position().y, content->world.waterLevel);
        EXPECT_LT(Vec3::Distance(o->transform()->position(), at), items->spawnDestroyRadius);
    }
    // Without this, an empty list would pass, as the loop would check nothing.
    EXPECT_GE(placed, 3);
}

TEST_F(ItemsInTheWorld, WalkingIntoACoinPaysOneCoinOnceAndAPackHealsTen) {
    auto money = Data::GameData::Instance()->moneyData;
    const int before = money->Money();
    int coinEvents = 0;
    // The listener writes to a local variable, so it is registered under an owner and removed by
    // that owner before the test returns.
    game->CoinPicked.AddOwned(this, [&] { ++coinEvents; });
    // The coin appears right on the player, so the animal's colliders overlap it without any
    // steering. Several may enter in the same step, yet money and event count may rise by one
    // only.
    GameObject* coin = ObjectPool::Instance().Acquire(Game::ItemPrefabs::COIN,
                                                      player->transform()->position(), Quat::identity());
    ASSERT_NE(coin, nullptr);
    StepFrames(10);
    EXPECT_EQ(money->Money(), before + 1);
    EXPECT_EQ(coinEvents, 1);
    EXPECT_FALSE(coin->activeSelf());

    const float full = player->MaxHealth();
    ASSERT_GT(full, 10.f);
    // Starts 13 below full so that a heal of 10 ends 3 short of it: with a maximum of 100, 87
    // becomes 97. A second heal from another collider would go beyond that, and a start closer to
    // full could hide it behind the maximum.
    player->SetHealth(full - 10.f - 3.f);
    GameObject* pack = ObjectPool::Instance().Acquire(Game::ItemPrefabs::HEALTH_PACK,
                                                      player->transform()->position(), Quat::identity());
    ASSERT_NE(pack, nullptr);
    StepFrames(10);
    EXPECT_FLOAT_EQ(player->Health(), full - 3.f);
    EXPECT_FALSE(pack->activeSelf());
    game->CoinPicked.RemoveAll(this);
}

}  // namespace
