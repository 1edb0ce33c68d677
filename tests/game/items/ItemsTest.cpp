/*
 * Puts coins, health packs and the item controller into a live scene and checks what reaches the
 * player, the shared state and the object pool. The fixture builds the scene, registers the item
 * prefabs and adds the controller to an inactive object, so a test can set its fields before Run
 * activates it. The pickup tests take items from the pool and call their trigger handler directly
 * with the player's collider. The controller tests let game time pass and count the spawns that
 * the controller reports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ObjectPool.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/hud/HudFixture.h"
#include "game/items/CoinItem.h"
#include "game/items/HealthPackItem.h"
#include "game/items/ItemController.h"
#include "game/items/ItemPrefabs.h"

using namespace engine;
using namespace Mossgrove::Game;

namespace {

class Items : public hudtest::FlowTest {
protected:
    Items() {
        MakeScene();
        player->gameObject()->tag = "Player";
        body = player->gameObject()->AddComponent<SphereCollider>();
        ItemPrefabs::Register(0);
        auto* go = GameObject::Create("Items");
        // Inactive before the component goes on, so the controller cannot start spawning with
        // unset fields.
        go->SetActive(false);
        controller = go->AddComponent<ItemController>();
        controller->player.Reset(player);
        state->player.Reset(player);
        state->ScoresChanged.AddOwned(this, [this](int s) { awarded.push_back(s); });
        state->CoinPicked.AddOwned(this, [this] { ++coinEvents; });
    }
    // The handlers capture this fixture, so they are removed under the same owner before it is
    // gone. The pool is a shared instance; clearing it keeps one test's objects from being handed
    // to the next.
    ~Items() override {
        state->ScoresChanged.RemoveAll(this);
        state->CoinPicked.RemoveAll(this);
        ObjectPool::Instance().Clear();
    }
    // Links the item and the controller by hand: the item gets its back reference and the
    // controller gets the list entry that a pickup must take out again.
    template <class T>
    T* Place(const char* key) {
        GameObject* go = ObjectPool::Instance().Acquire(key, Vector3(1.f, 0.f, 0.f), Quat::identity());
        auto* item = go->GetComponent<T>();
        item->itemController.Reset(controller);
        controller->spawnedObjects.emplace_back(go);
        return item;
    }
    // The controller, set up by the test, starts its rhythm.
    void Run() { controller->gameObject()->SetActive(true); }
    // A ground slab under the whole test area, for the controller's downward rays.
    void Ground() {
        auto* g = GameObject::Create("Ground");
        g->transform()->SetPosition(Vector3(0.f, -0.5f, 0.f));
        // One unit high and centred at -0.5, so the top surface lies at y = 0, the height the
        // spawn test expects.
        g->AddComponent<BoxCollider>()->size = Vector3(400.f, 1.f, 400.f);
    }

    SphereCollider* body = nullptr;
    ItemController* controller = nullptr;
    std::vector<int> awarded;
    int coinEvents = 0;
};

TEST_F(Items, ACoinIsCollectedOnceWhateverTheTriggersAndPaysCoinScoreAndEvent) {
    // The multiplier leaves money alone: the coin below still adds exactly 1.
    state->scoresMultilplier = 2.f;
    const int money = data->moneyData->Money();
    auto* coin = Place<CoinItem>(ItemPrefabs::COIN);
    EXPECT_EQ(coin->MONEY_STR, "+1");

    auto* stranger = GameObject::Create("Wolf")->AddComponent<SphereCollider>();
    coin->OnTriggerEnter(*stranger);  // not the player: nothing
    EXPECT_TRUE(coin->gameObject()->activeSelf());
    // Two of the animal's triggers enter in the same frame.
    coin->OnTriggerEnter(*body);
    coin->OnTriggerEnter(*body);
    EXPECT_EQ(data->moneyData->Money(), money + 1);
    EXPECT_EQ(awarded, std::vector<int>{10});
    EXPECT_EQ(coinEvents, 1);
    EXPECT_FALSE(coin->gameObject()->activeSelf());  // back in the pool
    EXPECT_TRUE(controller->spawnedObjects.empty());

    // Handed out again, it can be picked up again.
    auto* again = Place<CoinItem>(ItemPrefabs::COIN);
    // Should the pool return the same object, a "collected" mark left over from its first use
    // would make this pickup pay nothing.
    again->OnTriggerEnter(*body);
    EXPECT_EQ(data->moneyData->Money(), money + 2);
    EXPECT_EQ(coinEvents, 2);
}

TEST_F(Items, AHealthPackHealsTenUpToFullAndNeverRaisesTheDead) {
    struct Case {
        float before, after;
    };
    // Heals by 10 with a cap: 50 gives 60, 95 stops at 100, and 0 stays 0. A second trigger that
    // still counted would turn the first case into 70. The pack is used up in all three cases,
    // even when it heals nothing.
    for (const Case c : {Case{50.f, 60.f}, Case{95.f, 100.f}, Case{0.f, 0.f}}) {
        SCOPED_TRACE(c.before);
        player->SetHealth(c.before);
        auto* pack = Place<HealthPackItem>(ItemPrefabs::HEALTH_PACK);
        pack->OnTriggerEnter(*body);
        pack->OnTriggerEnter(*body);
        EXPECT_EQ(player->Health(), c.after);
        EXPECT_FALSE(pack->gameObject()->activeSelf());
    }
    EXPECT_EQ(coinEvents, 0);
    EXPECT_TRUE(awarded.empty());
}

TEST_F(Items, TheControllerPlacesOnTheGroundAroundThePlayerUpToItsLimitAndDropsFarOnes) {
    Ground();
    controller->bots = {ItemPrefabs::COIN, ItemPrefabs::HEALTH_PACK};
    controller->maxCount = 3;
    controller->spawnTime = 1.f;
    controller->spawnMinRadius = 5.f;
    controller->spawnMaxRadius = 20.f;
    controller->spawnDestroyRadius = 40.f;
    int spawned = 0;
    controller->ObjectSpawned.AddOwned(this, [&](GameObject*) { ++spawned; });
    Run();
    // Ten periods for a limit of three, so it is the limit that stops the spawning and not a lack
    // of time.
    Seconds(10.f);
    EXPECT_EQ(spawned, 3);
    ASSERT_EQ(controller->spawnedObjects.size(), 3u);
    for (const auto& o : controller->spawnedObjects) {
        const Vector3 p = o->transform()->position();
        const float d = std::hypot(p.x, p.z);
        EXPECT_GE(d, 5.f);
        EXPECT_LE(d, 20.f);
        EXPECT_NEAR(p.y, 0.f, 1e-3f);  // on the ground's top
        EXPECT_EQ(o->GetComponent<InterractibleItem>()->itemController.get(), controller);
    }
    // The player walks far off: at most one item goes back per period, and new ones come around it.
    player->transform()->SetPosition(Vector3(150.f, 0.f, 0.f));
    std::size_t least = 3;
    for (int period = 0; period < 8; ++period) {
        Seconds(1.f);
        least = std::min(least, controller->spawnedObjects.size());
    }
    // Sampled after each period: replacing one item at a time never leaves fewer than two in the
    // list.
    EXPECT_GE(least, 2u);
    ASSERT_EQ(controller->spawnedObjects.size(), 3u);
    for (const auto& o : controller->spawnedObjects)
        EXPECT_LT(std::abs(o->transform()->position().x - 150.f), 25.f);
    // The handler refers to a local counter, so it must go before the test body ends; the
    // controller lives longer.
    controller->ObjectSpawned.RemoveAll(this);
}

// Run and three re-enables make four starts. If each left its own rhythm running, five seconds
// could give 20 spawns and not 5. The limit of 100 is high enough not to hide that.
TEST_F(Items, ToggledOffAndOnTheControllerStillPlacesOncePerPeriod) {
    Ground();
    controller->bots = {ItemPrefabs::COIN};
    controller->maxCount = 100;
    controller->spawnTime = 1.f;
    int spawned = 0;
    controller->ObjectSpawned.AddOwned(this, [&](GameObject*) { ++spawned; });
    Run();
    for (int i = 0; i < 3; ++i) {
        controller->SetEnabled(false);
        controller->SetEnabled(true);
    }
    Seconds(5.f);
    EXPECT_EQ(spawned, 5);
    controller->ObjectSpawned.RemoveAll(this);
}

TEST_F(Items, AnUnknownItemNameIsLoggedOnceAndTheOthersGoOn) {
    Ground();
    enginetest::LogCapture log;
    controller->bots = {"Gem", ItemPrefabs::COIN};
    controller->maxCount = 100;
    controller->spawnTime = 1.f;
    int spawned = 0;
    controller->ObjectSpawned.AddOwned(this, [&](GameObject*) { ++spawned; });
    Run();
    // Twelve periods with at least ten spawns expected: the unregistered name may cost a period or
    // two, but it must neither stop the rhythm nor log again.
    Seconds(12.f);
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_GE(spawned, 10);
}

}  // namespace
