// The coward bot: it wanders until hurt, then flees at triple speed whenever its enemy comes near;
// it never bites.
#include "BotFixture.h"
#include "game/creatures/AnimalBotCoward.h"
#include "game/creatures/AnimalBotCowardQuest.h"

using namespace engine;
using namespace bottest;
using Mossgrove::Game::AnimalBotCoward;
using Mossgrove::Game::AnimalBotCowardQuest;
using Mossgrove::Game::BotKind;
using Mossgrove::Game::BotPrefabDesc;
using State = AnimalBotCoward::State;

namespace {

class AnimalBotCowardTest : public BotTest {
protected:
    // The two kinds need different names because Spawn registers a prefab once per name; under a
    // shared name the second kind would come out as the first.
    static BotPrefabDesc Hare(BotKind kind = BotKind::Coward) {
        BotPrefabDesc d;
        d.name = kind == BotKind::Coward ? "Hare" : "QuestHare";
        d.kind = kind;
        d.speed = 2.f;
        d.health = 10.f;
        d.attackRangeDist = 6.f;  // the flight distance
        return d;
    }
    // The player keeps right behind the bot, inside its flight distance.
    void Follow(AnimalBotCoward* hare, float seconds) {
        // The half rounds to the nearest frame, so 0.25 s is 2 frames and 6 s is 48. The player is
        // moved before the step, so the bot updates with its enemy 1 unit away, and the
        // destination is read after it, once per frame of flight.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            PlacePlayer(Pos(hare) + Vector3(1.f, 0.f, 0.f));
            Step(kDt);
            if (hare->currentState == State::RunningAway)
                flightDestinations.push_back(hare->agent->destination());
        }
    }
    std::vector<Vector3> flightDestinations;
};

// The player stays 1 unit away, well inside the 6 of the flight distance, so being unhurt is what
// keeps the bot calm here.
TEST_F(AnimalBotCowardTest, AnUnhurtCowardKeepsWanderingNextToThePlayer) {
    AnimalBotCoward* hare = Spawn<AnimalBotCoward>(Hare(), Vector3(0.f));
    Follow(hare, 4.f);
    EXPECT_EQ(hare->currentState, State::Move);
    EXPECT_FLOAT_EQ(hare->agent->speed, 2.f);
    EXPECT_TRUE(flightDestinations.empty());
    EXPECT_TRUE(bites.empty());
}

TEST_F(AnimalBotCowardTest, AHurtCowardFleesAtTripleSpeedAndPicksANewSpotEveryFiveSeconds) {
    AnimalBotCoward* hare = Spawn<AnimalBotCoward>(Hare(), Vector3(0.f));
    Step(kDt);
    hare->GetHit(player, 1.f);
    EXPECT_TRUE(hare->currentCowardice);
    Follow(hare, 0.25f);
    EXPECT_EQ(hare->currentState, State::RunningAway);
    EXPECT_FLOAT_EQ(hare->agent->speed, 6.f);

    // With the 0.25 s above this makes 6.25 s of pursuit, past the end of one 5 s run but short of
    // a second, which is why exactly two spots are expected.
    Follow(hare, 6.f);
    // One destination for the first flight, a new one when the 5 s run ended with the player close.
    std::vector<Vector3> distinct;
    // Comparing with the last kept spot folds the per-frame repeats into one entry; going back to
    // an earlier spot would still count as a new choice.
    for (const Vector3& d : flightDestinations)
        if (distinct.empty() || Vec3::Distance(distinct.back(), d) > 0.01f) distinct.push_back(d);
    EXPECT_EQ(distinct.size(), 2u);
    EXPECT_TRUE(bites.empty());  // a coward never bites
    EXPECT_EQ(player->Health(), 1000.f);
}

TEST_F(AnimalBotCowardTest, OnceTheEnemyIsBeyondTheFlightDistanceItWalksOnToTheFarSpot) {
    AnimalBotCoward* hare = Spawn<AnimalBotCoward>(Hare(), Vector3(0.f));
    Step(kDt);
    PlacePlayer(Vector3(1.f, 0.f, 0.f));
    hare->GetHit(player, 1.f);
    Step(kDt);
    ASSERT_EQ(hare->currentState, State::RunningAway);
    // Read while the bot is still fleeing, so the comparison at the end shows that dropping back
    // to Move did not choose a new goal.
    const Vector3 far = hare->agent->destination();
    // About 70 units from the bot, far outside the flight distance of 6, so a single frame is
    // enough to end the flight.
    PlacePlayer(Vector3(-50.f, 0.f, -50.f));
    Step(kDt);
    EXPECT_EQ(hare->currentState, State::Move);
    EXPECT_FLOAT_EQ(hare->agent->speed, 2.f);
    // The far spot stays the goal until fewer than 4 m are left.
    ASSERT_GE(hare->agent->remainingDistance(), 4.f);
    EXPECT_EQ(hare->agent->destination(), far);
}

// Takes the bot straight from the pool, because Spawn would warp the agent to the given point and
// hide the recovery tested here.
TEST_F(AnimalBotCowardTest, ACowardPlacedOffTheMeshIsPutBackOnItOneFrameLater) {
    ObjectPool& pool = ObjectPool::Instance();
    {
        PrefabScope scope;
        pool.Register("Hare", Mossgrove::Game::BuildBotPrefab(Hare()));
    }
    // 10 m beyond the field's edge, no warp by the caller.
    GameObject* go = pool.Acquire("Hare", Vector3(70.f, 0.f, 0.f), Quat::identity());
    auto* hare = go->GetComponent<AnimalBotCoward>();
    EXPECT_FALSE(go->GetComponent<NavMeshAgent>()->isOnNavMesh());
    Step(kDt);
    Step(kDt);
    EXPECT_TRUE(hare->agent->isOnNavMesh());
    // The ground ends at x = 60, so the two bounds ask for a spot close to the edge the bot was
    // beyond, not just anywhere on the mesh.
    EXPECT_LE(Pos(hare).x, 60.f);
    EXPECT_GT(Pos(hare).x, 55.f);
}

TEST_F(AnimalBotCowardTest, KillingACowardReportsItAndTheQuestOneVanishesOneFrameLater) {
    struct Case {
        BotKind kind;
        bool liesAsFood;
    };
    for (const Case c : {Case{BotKind::Coward, true}, Case{BotKind::CowardQuest, false}}) {
        // The fixture's lists span both cases, and the checks below compare them whole, so a
        // leftover entry would fail the second one.
        kills.clear();
        scores.clear();
        const BotPrefabDesc d = Hare(c.kind);
        AnimalBotCoward* hare = Spawn<AnimalBotCoward>(d, Vector3(0.f));
        Step(kDt);
        // Both cases pay XP to the same character, so the gain is measured from here instead of
        // from zero.
        const int xp = me->CurrentXp();
        hare->GetHit(player, 4.f);
        // Health goes from 10 to 6 and then to -2, so the second hit kills. Everything up to the
        // next Step is checked without a frame in between: the state, the stop and the reports
        // happen inside GetHit.
        hare->GetHit(player, 8.f);
        EXPECT_EQ(hare->currentState, State::Death) << d.name;
        EXPECT_EQ(hare->agent->speed, 0.f);
        EXPECT_EQ(kills, std::vector<std::string>{d.name});
        EXPECT_EQ(scores, std::vector<int>{30});
        EXPECT_EQ(me->CurrentXp(), xp + 10);
        Step(kDt);
        Step(kDt);
        EXPECT_EQ(hare->gameObject()->activeSelf(), c.liesAsFood) << d.name;
        // The quest body is switched off without passing through the spawner, so nothing may have
        // been handed back.
        if (!c.liesAsFood) {
            EXPECT_TRUE(spawner->returned.empty());
        }
        // The ordinary body is still lying there and would otherwise stay in the scene during the
        // second case.
        hare->gameObject()->SetActive(false);
    }
}

}  // namespace
