// The peaceful bot: harmless until hurt, then a hostile bot towards its enemy until the pool takes
// it back.
#include "BotFixture.h"
#include "game/creatures/AnimalBotPeasful.h"

using namespace engine;
using namespace bottest;
using Mossgrove::Game::AnimalBotPeasful;
using Mossgrove::Game::BotKind;
using Mossgrove::Game::BotPrefabDesc;
using State = AnimalBotPeasful::State;

namespace {

class AnimalBotPeasfulTest : public BotTest {
protected:
    AnimalBotPeasful* Deer(Vector3 at = Vector3(0.f)) {
        BotPrefabDesc d;
        d.name = "Deer";
        d.kind = BotKind::Peaceful;
        d.health = 10.f;
        d.damage = 3.f;
        // The hostile test stands the player 30 units away to be outside this range and 5 units
        // away to be inside it.
        d.pursueRangeDist = 15.f;
        return Spawn<AnimalBotPeasful>(d, at);
    }
    // The player keeps right next to the bot.
    void StayClose(AnimalBotPeasful* deer, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            PlacePlayer(Pos(deer) + Vector3(1.f, 0.f, 0.f));
            Step(kDt);
        }
    }
};

// Six seconds leave room for several bites at the 2 s rhythm the next test measures, so an empty
// list is not a matter of too little time.
TEST_F(AnimalBotPeasfulTest, AnUnhurtPeacefulBotNeverBitesThePlayerBesideIt) {
    AnimalBotPeasful* deer = Deer();
    StayClose(deer, 6.f);
    EXPECT_TRUE(bites.empty());
    EXPECT_EQ(deer->currentState, State::Move);
    EXPECT_FALSE(deer->currentAgressiveness);
}

TEST_F(AnimalBotPeasfulTest, OneHitTurnsItHostileAndItStaysSoOutsideThePursueRange) {
    AnimalBotPeasful* deer = Deer();
    StayClose(deer, 3.f);
    deer->GetHit(player, 1.f);
    EXPECT_TRUE(deer->currentAgressiveness);
    StayClose(deer, 5.f);
    ASSERT_GE(bites.size(), 2u);
    // Bites land on frame boundaries, so the gap may be one frame off 2 s; the small extra absorbs
    // float rounding of the game time.
    EXPECT_NEAR(bites[1] - bites[0], 2.f, kDt + 1e-4f);

    // Out of the pursue range it wanders, still aggressive; back in range it comes for the player.
    PlacePlayer(Pos(deer) + Vector3(30.f, 0.f, 0.f));
    Seconds(1.f);
    EXPECT_EQ(deer->currentState, State::Move);
    EXPECT_TRUE(deer->currentAgressiveness);
    const std::size_t before = bites.size();
    // The player is placed once and not carried along, so the bot has to cover the 5 units itself
    // before it can add to the count taken above.
    PlacePlayer(Pos(deer) + Vector3(5.f, 0.f, 0.f));
    Step(kDt);
    EXPECT_EQ(deer->currentState, State::Pursue);
    Seconds(3.f);
    EXPECT_GT(bites.size(), before);
}

TEST_F(AnimalBotPeasfulTest, KilledItReportsLikeAnyBotAndFromThePoolItIsPeacefulAgain) {
    AnimalBotPeasful* deer = Deer();
    Step(kDt);
    deer->GetHit(player, 4.f);
    // 4 and 8 add up to 12 against a health of 10. Two hits but one entry in each list below: the
    // wounding hit reports nothing.
    deer->GetHit(player, 8.f);
    EXPECT_EQ(kills, std::vector<std::string>{"Deer"});
    EXPECT_EQ(scores, std::vector<int>{30});
    EXPECT_EQ(me->CurrentXp(), 10);
    // Longer than the 20 s a body lies before it goes back to the pool.
    Seconds(21.f);
    ASSERT_FALSE(deer->gameObject()->activeSelf());

    AnimalBotPeasful* again = Deer(Vector3(10.f, 0.f, 10.f));
    // The checks below mean something only if the pool gave back the object that was hurt and
    // killed; a fresh one would be peaceful at full health anyway.
    ASSERT_EQ(again, deer);
    EXPECT_FALSE(again->currentAgressiveness);
    EXPECT_EQ(again->CurrHealth(), 10.f);
    StayClose(again, 4.f);
    EXPECT_TRUE(bites.empty());
}

}  // namespace
