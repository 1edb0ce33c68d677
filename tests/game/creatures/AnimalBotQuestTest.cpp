// The quest variants of the hostile and the peaceful bot: the 30-unit speed gate and the body that
// vanishes one frame after death.
#include "BotFixture.h"
#include "game/creatures/AnimalBotPeasfulQuest.h"
#include "game/creatures/AnimalBotQuest.h"

using namespace engine;
using namespace bottest;
using Mossgrove::Game::AnimalBotCore;
using Mossgrove::Game::AnimalBotPeasfulQuest;
using Mossgrove::Game::AnimalBotQuest;
using Mossgrove::Game::BotKind;
using Mossgrove::Game::BotPrefabDesc;

namespace {

// The parameter is the bot kind, so each test body runs once for the hostile and once for the
// peaceful quest bot, through their common base AnimalBotCore.
class AnimalBotQuestTest : public BotTest, public ::testing::WithParamInterface<BotKind> {
protected:
    AnimalBotCore* QuestBot(Vector3 at = Vector3(0.f)) {
        BotPrefabDesc d;
        d.name = GetParam() == BotKind::HostileQuest ? "QuestWolf" : "QuestDeer";
        d.kind = GetParam();
        d.speed = 2.f;
        return Spawn<AnimalBotCore>(d, at);
    }
    // The field is read from the two quest classes separately. A failed dynamic_cast gives null
    // and leads to the static_cast, which is valid only while the suite runs these two kinds; a
    // third kind needs its own branch.
    float InitialSpeed(AnimalBotCore* bot) const {
        if (auto* q = dynamic_cast<AnimalBotQuest*>(bot)) return q->initialSpeed;
        return static_cast<AnimalBotPeasfulQuest*>(bot)->initialSpeed;
    }
};

TEST_P(AnimalBotQuestTest, ItStandsStillItsFirstSecondEvenNextToThePlayer) {
    PlacePlayer(Vector3(3.f, 0.f, 0.f));
    AnimalBotCore* bot = QuestBot();
    bot->GetHit(player, 1.f);  // the peaceful one now goes for the player too
    EXPECT_EQ(bot->speed, 0.f);
    // Seven frames, one short of the full second. The four frames further down bring the total to
    // 1.375 s, when the speed must be back.
    Seconds(0.875f);
    EXPECT_LT(Vec3::Distance(Pos(bot), Vector3(0.f)), 0.05f);
    Seconds(0.5f);
    EXPECT_EQ(bot->speed, 2.f);
}

TEST_P(AnimalBotQuestTest, ItWakesWithinASecondOfThePlayerComingInsideThirtyUnits) {
    PlacePlayer(Vector3(31.f, 0.f, 0.f));
    AnimalBotCore* bot = QuestBot();
    // Well past the standstill of the first second, so it is the distance of 31 that still holds
    // the speed at 0.
    Seconds(3.f);
    EXPECT_EQ(bot->speed, 0.f);
    EXPECT_LT(Vec3::Distance(Pos(bot), Vector3(0.f)), 0.05f);

    PlacePlayer(Vector3(29.f, 0.f, 0.f));
    Seconds(1.f);
    EXPECT_EQ(bot->speed, 2.f);
    Seconds(2.f);
    // Two seconds at speed 2 could cover 4 units; asking for 1 leaves room for speeding up and for
    // a path that is not straight.
    EXPECT_GT(Vec3::Distance(Pos(bot), Vector3(0.f)), 1.f);
}

// The player is 50 units off, so the bot is asleep with speed 0 when it is switched off. The 2
// must be back at once, with no frame run, and initialSpeed must still be 2 after switching on.
// The second round shows that repeating the cycle does not wear the value down to 0.
TEST_P(AnimalBotQuestTest, SwitchedOffAndOnItKeepsItsEditorSpeed) {
    PlacePlayer(Vector3(50.f, 0.f, 0.f));
    AnimalBotCore* bot = QuestBot();
    Seconds(2.f);
    ASSERT_EQ(bot->speed, 0.f);
    bot->gameObject()->SetActive(false);
    EXPECT_EQ(bot->speed, 2.f);
    bot->gameObject()->SetActive(true);
    EXPECT_EQ(InitialSpeed(bot), 2.f);
    Seconds(2.f);
    bot->gameObject()->SetActive(false);
    EXPECT_EQ(bot->speed, 2.f);
}

TEST_P(AnimalBotQuestTest, AKilledQuestBotReportsTheKillAndVanishesOnTheNextFrame) {
    AnimalBotCore* bot = QuestBot();
    Step(kDt);
    bot->GetHit(player, 100.f);
    EXPECT_EQ(kills.size(), 1u);
    EXPECT_EQ(scores, std::vector<int>{30});
    // The kill is reported inside GetHit, while the body is still active; it goes with the next
    // frame.
    EXPECT_TRUE(bot->gameObject()->activeSelf());
    Step(kDt);
    EXPECT_FALSE(bot->gameObject()->activeSelf());
    // Outlasts the 20 s after which a pooled body is handed back, so a timer left running would
    // show up in the list.
    Seconds(21.f);
    EXPECT_TRUE(spawner->returned.empty());  // not a pooled body
}

INSTANTIATE_TEST_SUITE_P(Kinds, AnimalBotQuestTest,
                         ::testing::Values(BotKind::HostileQuest, BotKind::PeacefulQuest),
                         [](const auto& info) {
                             // Gives the runs readable name endings. They must be unique within
                             // the suite, and any further kind would also come out as Peaceful and
                             // clash.
                             return info.param == BotKind::HostileQuest ? std::string("Hostile")
                                                                        : std::string("Peaceful");
                         });

}  // namespace
