/*
 * Plays the training scene as a user would: in from the menu and out again, a coin picked up on
 * the way, and one swing at a prop. The tests reach the live objects through Ground(), which looks
 * the TrainingGround up in the open scene, so a scene has to be opened first. They then place the
 * unit or press a key, advance frames, and read the effect from the money data, the prop or the
 * tally text.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/character/Character.h"
#include "game/character/TrainingGround.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/destructibles/Destructible.h"
#include "game/items/CoinItem.h"
#include "game/items/ItemController.h"

using namespace engine;
using namespace Mossgrove;

namespace {

class TrainingScene : public SceneFixture {
protected:
    Game::TrainingGround* Ground() { return FindObjectOfType<Game::TrainingGround>(); }
};

TEST_F(TrainingScene, TheMenuLeadsThereAndBackAndItsCoinsAreTheRealCoins) {
    Open(Scenes::GameScenes::MENU, 10);
    GameObject* button = GameObject::Find("Training Button");
    ASSERT_NE(button, nullptr);
    Click(button->GetComponent<Button>());
    // The wait ends as soon as the scene is active and gives up after 600 steps, so a button that
    // leads nowhere fails the next assertion instead of hanging.
    for (int i = 0; i < 600 && ActiveScene() != Scenes::GameScenes::TRAINING; ++i) Step();
    ASSERT_EQ(ActiveScene(), Scenes::GameScenes::TRAINING);
    StepFrames(3);

    Game::TrainingGround* ground = Ground();
    ASSERT_NE(ground, nullptr);
    Game::Character* unit = ground->unit.get();
    ASSERT_NE(unit, nullptr);
    auto* items = FindObjectOfType<Game::ItemController>();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->player.get(), unit);  // the pickups gather round the unit

    Game::CoinItem* coin = nullptr;
    // No coin has to be there at the start: up to 1200 steps pass until the first one is found.
    for (int i = 0; i < 20 * 60 && !coin; ++i) {
        Step();
        coin = FindObjectOfType<Game::CoinItem>();
    }
    ASSERT_NE(coin, nullptr);
    // Read after the waiting and before the move onto the coin, so the difference of exactly 1
    // belongs to this pickup.
    const int money = Data::GameData::Instance()->moneyData->Money();
    unit->transform()->SetPosition(coin->transform()->position());
    StepFrames(5);
    EXPECT_EQ(Data::GameData::Instance()->moneyData->Money(), money + 1);

    Tap(KeyCode::Escape);
    for (int i = 0; i < 600 && ActiveScene() != Scenes::GameScenes::MENU; ++i) Step();
    EXPECT_EQ(ActiveScene(), Scenes::GameScenes::MENU);
}

TEST_F(TrainingScene, ASwingKnocksThePropInReachAwayFromTheUnitAndTheTallyCountsIt) {
    Open(Scenes::GameScenes::TRAINING, 5);
    Game::TrainingGround* ground = Ground();
    ASSERT_NE(ground, nullptr);
    Game::Character* unit = ground->unit.get();
    ASSERT_FALSE(ground->props.empty());
    Game::Destructible* prop = ground->props.back().get();
    // A copy of the resting place, taken before the hit, since it both positions the unit and
    // measures how far the prop flew.
    const Vector3 at = prop->transform()->position();
    // An arm's length short of it, facing it.
    unit->transform()->SetPositionAndRotation(at - Vector3(0.f, 0.f, 1.4f), Quat::identity());
    // Thirty frames let the unit come to rest, and the checks after them show that standing near a
    // prop does not break it.
    StepFrames(30);
    ASSERT_TRUE(unit->grounded);
    ASSERT_FALSE(prop->destroyed);
    unit->SetAttack(true);
    StepFrames(10);
    EXPECT_TRUE(prop->destroyed);
    auto* body = prop->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // The unit stands 1.4 lower on z, so away from it means a larger z: a prop that began at z = 5
    // has to be past 5.05.
    EXPECT_GT(prop->transform()->position().z - at.z, 0.05f);  // away from the unit
    EXPECT_EQ(ground->propsText->text, "1 / " + std::to_string(ground->props.size()));
    // Half a second beyond the delay, so the body that the hit left on the prop has had time to be
    // removed.
    Seconds(Game::Destructible::RESET_DELAY + 0.5f);
    EXPECT_EQ(prop->GetComponent<Rigidbody>(), nullptr);  // scenery again where it landed
}

}  // namespace
