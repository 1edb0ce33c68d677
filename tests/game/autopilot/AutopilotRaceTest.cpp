// The scripted player takes on the quests with things in the world after its first kill: it runs
// the meadow race to its end, picks up the feathers of the item hunt and follows the deer's trail
// to its point.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/autopilot/Autopilot.h"
#include "game/flow/GameState.h"
#include "game/home/WhenPlayerEnterAsyncLevelLoad.h"
#include "game/player/Player.h"
#include "game/scenes/SceneFixture.h"

namespace {

using Mossgrove::Scenes::GameScenes;

class AutopilotRaceTest : public SceneFixture {};

TEST_F(AutopilotRaceTest, RunsTheRaceHuntsTheItemsAndFollowsTheTrail) {
    Mossgrove::Autopilot::AutopilotOptions options;
    options.seconds = 400.f;
    options.seed = 3;
    auto* driver = Mossgrove::Autopilot::AutopilotDriver::Start(options);
    Open(GameScenes::BOOT);
    for (int s = 0; s < 300 && driver->stats.points == 0; ++s) {
        // The den's door shut and the wounds healed: this run is about the quests, not the den's
        // errands or the fights on the way (a death on the trail loses it, and the world's turns
        // decide whether wolves are about).
        for (auto* door : engine::FindObjectsOfType<Mossgrove::Data::Home::WhenPlayerEnterAsyncLevelLoad>())
            door->gameObject()->SetActive(false);
        if (auto* game = Mossgrove::Game::GameState::instance.get())
            if (Mossgrove::Game::Player* player = game->player.get(); player && !player->IsDead())
                player->SetHealth(player->MaxHealth());
        Seconds(1.f);
    }
    const auto& st = driver->stats;
    EXPECT_GE(st.kills, 1);
    EXPECT_EQ(st.racesWon + st.racesLost, 1);
    EXPECT_GE(st.items, 5);   // the five feathers
    EXPECT_GE(st.points, 1);  // the trail's end
    EXPECT_GE(st.questsWon, 3);
}

}  // namespace
