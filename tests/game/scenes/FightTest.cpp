// Fights in the real game scene as a person meets them: a fresh level-1 player walks at a wolf
// holding W and clicks bite every 0.4 s without touching the mouse, and wins; wolves that come to
// bite stand at their reach facing the player, never inside its body, and keep apart.
#include "SceneFixture.h"
#include "engine/core/ObjectPool.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "game/creatures/AnimalBotCore.h"
#include "game/creatures/BotController.h"
#include "game/flow/GameState.h"
#include "game/player/Player.h"

using namespace engine;
using namespace Mossgrove;
using Mossgrove::Scenes::GameScenes;

namespace {

float Flat(const Vector3& a, const Vector3& b) {
    return glm::length(Vector3(a.x - b.x, 0.f, a.z - b.z));
}

class FightTest : public InGameFixture {
protected:
    void SetUp() override {
        InGameFixture::SetUp();
        if (HasFatalFailure()) return;
        // Only the animals a test places: the spawners stop and what they placed goes away.
        for (auto* spawner : FindObjectsOfType<Game::BotController>())
            spawner->gameObject()->SetActive(false);
        for (auto* bot : FindObjectsOfType<Game::AnimalBotCore>()) bot->gameObject()->SetActive(false);
        playerRadius = player->GetComponent<CapsuleCollider>()->radius;
    }

    // The player's facing on the ground.
    Vector3 Ahead() const {
        Vector3 f = player->transform()->forward();
        f.y = 0.f;
        return glm::normalize(f);
    }
    Vector3 At() const { return player->transform()->position(); }

    // A wolf that has seen the player (one from the pool has no enemy until it is hit).
    Game::AnimalBotCore* Wolf(const Vector3& near) {
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition(near, hit, 3.f));
        GameObject* go = ObjectPool::Instance().Acquire("Wolf", hit.position, Quat::identity());
        if (!go) return nullptr;
        go->GetComponent<NavMeshAgent>()->Warp(hit.position);
        auto* bot = go->GetComponent<Game::AnimalBotCore>();
        if (bot) bot->enemy.Reset(player);
        return bot;
    }
    // The closest a bot's body circle came to the player's.
    float Gap(const Game::AnimalBotCore* bot) const {
        return Flat(bot->transform()->position(), At()) - bot->GetComponent<NavMeshAgent>()->radius -
               playerRadius;
    }

    float playerRadius = 0.f;
};

TEST_F(FightTest, AFreshPlayerHoldingForwardAndBitingEveryFewTenthsOfASecondKillsAWolf) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vector3 ahead = Ahead();
    Vector3 look = cam->transform()->forward();
    look.y = 0.f;
    // Straight ahead of the player and of the camera behind it: W walks at it either way.
    ASSERT_GT(glm::dot(glm::normalize(look), ahead), 0.95f);
    ASSERT_EQ(player->MaxHealth(), 20.f);  // level 1, nothing bought

    Game::AnimalBotCore* wolf = Wolf(At() + ahead * 7.f);
    ASSERT_NE(wolf, nullptr);
    std::vector<std::string> kills;
    game->BotKill.Add([&](std::string name) { kills.push_back(name); });

    Input::FeedMouseMotion(640.f, 360.f, 0.f, 0.f);
    Input::FeedKey(KeyCode::W, true);
    int frame = 0;
    float closest = 1e9f;
    for (; frame < 60 * 40 && kills.empty() && !player->IsDead(); ++frame) {
        const int phase = frame % 24;  // 0.4 s at 60 frames a second
        if (phase == 0) Input::FeedMouseButton(0, true);
        if (phase == 3) Input::FeedMouseButton(0, false);
        Step();
        closest = std::min(closest, Gap(wolf));
    }
    Input::FeedKey(KeyCode::W, false);
    Input::FeedMouseButton(0, false);

    const std::string when = "after " + std::to_string(frame / 60.f) + " s, the wolf at " +
                             std::to_string(wolf->CurrHealth()) + ", the player at " +
                             std::to_string(player->Health());
    EXPECT_FALSE(player->IsDead()) << when;
    ASSERT_EQ(kills.size(), 1u) << when;
    EXPECT_EQ(kills[0], "Wolf");
    EXPECT_GE(closest, -0.05f);  // even with the player pushing into it
}

TEST_F(FightTest, WolvesComingToBiteStandAtTheirReachFacingThePlayerAndApart) {
    Game::AnimalBotCore* wolves[] = {Wolf(At() + Ahead() * 6.f), Wolf(At() - Ahead() * 6.f)};
    ASSERT_NE(wolves[0], nullptr);
    ASSERT_NE(wolves[1], nullptr);
    std::vector<float> bitten;
    player->HealthChanged.Add([&] { bitten.push_back(player->Health()); });
    float closest = 1e9f, apart = 1e9f;
    for (int frame = 0; frame < 60 * 9; ++frame) {
        Step();
        for (auto* w : wolves) closest = std::min(closest, Gap(w));
        apart = std::min(apart, Flat(wolves[0]->transform()->position(), wolves[1]->transform()->position()));
    }
    EXPECT_GE(closest, -0.05f);
    EXPECT_GE(apart, 2.f * wolves[0]->GetComponent<NavMeshAgent>()->radius - 0.05f);
    // Two wolves on the 2 s rhythm for about 7 s of the 9.
    EXPECT_GE(bitten.size(), 6u);
    EXPECT_LE(bitten.size(), 10u);
    for (auto* w : wolves) {
        const Vector3 to = At() - w->transform()->position();
        // Inside its reach, not in the player's face, and looking at it.
        EXPECT_LT(glm::length(to), w->attackRangeDist);
        EXPECT_GT(Gap(w), 0.1f);
        Vector3 f = w->transform()->forward();
        f.y = 0.f;
        EXPECT_GT(glm::dot(glm::normalize(f), glm::normalize(Vector3(to.x, 0.f, to.z))), 0.95f);
    }

    // One wolf thrown onto the other (a spawn, a fall): they come apart again.
    wolves[1]->transform()->SetPosition(wolves[0]->transform()->position());
    Seconds(1.f);
    EXPECT_GE(Flat(wolves[0]->transform()->position(), wolves[1]->transform()->position()),
              2.f * wolves[0]->GetComponent<NavMeshAgent>()->radius - 0.05f);
}

}  // namespace
