// The open world's breakaway props as a player meets them: a bite knocks one away from the
// animal, it scores once, and it settles again where it landed.
#include "SceneFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/creatures/AnimalBotCore.h"
#include "game/creatures/BotController.h"
#include "game/destructibles/Destructible.h"
#include "game/scenes/WorldLayers.h"

using namespace engine;
using namespace Mossgrove;

namespace {

using BreakawayProps = InGameFixture;

TEST_F(BreakawayProps, StandInTheWorldAndABiteKnocksOneAwayFromTheAnimalScoringOnce) {
    for (auto* spawner : FindObjectsOfType<Game::BotController>()) spawner->gameObject()->SetActive(false);
    for (auto* bot : FindObjectsOfType<Game::AnimalBotCore>()) bot->gameObject()->SetActive(false);
    const std::vector<Game::Destructible*> props = FindObjectsOfType<Game::Destructible>();
    ASSERT_GE(props.size(), 8u);
    for (Game::Destructible* p : props) EXPECT_EQ(p->gameObject()->layer, Scenes::WorldLayers::Breakaway);

    // The nearest, moved to just before the animal's mouth.
    Game::Destructible* prop = props.front();
    Vector3 ahead = player->transform()->forward();
    ahead.y = 0.f;
    ahead = glm::normalize(ahead);
    const Vector3 before = player->transform()->position() + ahead * 1.3f;
    prop->transform()->SetPosition(before);
    std::vector<int> scores;
    game->ScoresChanged.Add([&](int s) { scores.push_back(s); });
    Input::FeedMouseMotion(640.f, 360.f, 0.f, 0.f);
    for (int frame = 0; frame < 60 * 3 && !prop->destroyed; ++frame) {
        const int phase = frame % 24;
        if (phase == 0) Input::FeedMouseButton(0, true);
        if (phase == 3) Input::FeedMouseButton(0, false);
        Step();
    }
    Input::FeedMouseButton(0, false);
    ASSERT_TRUE(prop->destroyed);
    Seconds(0.5f);
    Vector3 moved = prop->transform()->position() - before;
    moved.y = 0.f;
    EXPECT_GT(glm::dot(moved, ahead), 0.3f);  // away from the animal
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0], static_cast<int>(Game::Destructible::SCORE * game->scoresMultilplier));
    Seconds(Game::Destructible::RESET_DELAY);
    EXPECT_EQ(prop->GetComponent<Rigidbody>(), nullptr);
}

}  // namespace
