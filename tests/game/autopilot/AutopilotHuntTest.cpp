// The scripted player gives a hunt up when it makes no headway: an animal held up in the air
// over its head can be neither reached nor bitten, so after a few seconds it turns to another
// and does not come back to the first for a while.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/autopilot/Autopilot.h"
#include "game/autopilot/AutopilotFixture.h"
#include "game/creatures/AnimalBotCore.h"
#include "game/flow/GameState.h"
#include "game/player/Player.h"

namespace {

using namespace Mossgrove;
using Autopilot::AutopilotDriver;

using AutopilotHuntTest = AutopilotFixture;

// Puts the bot high above a spot and keeps it there: its own behaviours off, its body kinematic.
void HoldUp(Game::AnimalBotCore* bot, const engine::Vector3& over) {
    for (engine::Behaviour* b : bot->gameObject()->GetComponents<engine::Behaviour>()) b->SetEnabled(false);
    if (auto* body = bot->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    bot->transform()->SetPosition(over + engine::Vector3(0.f, 12.f, 0.f));
}

TEST_F(AutopilotHuntTest, AnAnimalOutOfReachIsGivenUpForAnother) {
    ASSERT_NO_FATAL_FAILURE(StartInGame(120.f));
    Game::Player* player = Game::GameState::instance->player.get();
    ASSERT_NE(player, nullptr);
    // The nearest animal once the spawners have put some out: held up over the player's head.
    Game::AnimalBotCore* aloft = nullptr;
    for (int i = 0; i < 30 * 60 && !aloft; ++i) {
        Step();
        const engine::Vector3 at = player->transform()->position();
        float nearest = 40.f;
        for (Game::AnimalBotCore* bot : engine::FindObjectsOfType<Game::AnimalBotCore>()) {
            const float d = engine::Vec3::Distance(bot->transform()->position(), at);
            if (!bot->Dead() && d < nearest) {
                nearest = d;
                aloft = bot;
            }
        }
    }
    ASSERT_NE(aloft, nullptr);
    HoldUp(aloft, player->transform()->position() + engine::Vector3(3.f, 0.f, 0.f));
    const float health = aloft->currHealth;
    for (int i = 0; i < 5 * 60 && driver->prey() != aloft; ++i) Step();
    ASSERT_EQ(driver->prey(), aloft) << "the nearest animal is hunted first";

    // A few seconds without headway, then another; the one aloft stays left alone.
    Seconds(AutopilotDriver::HUNT_PATIENCE + 1.5f);
    EXPECT_NE(driver->prey(), aloft);
    EXPECT_TRUE(driver->HuntGivenUp(aloft));
    bool cameBack = false;
    for (int i = 0; i < 20 * 60; ++i) {
        Step();
        cameBack = cameBack || driver->prey() == aloft;
    }
    EXPECT_FALSE(cameBack);
    EXPECT_EQ(aloft->currHealth, health);
    EXPECT_GT(driver->stats.kills, 0) << "it hunted something it could reach instead";
}

}  // namespace
