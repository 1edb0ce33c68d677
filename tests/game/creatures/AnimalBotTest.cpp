// The hostile bot: the bite rhythm, the chase, the killing blow and what a kill reports, the body
// as food and the way back to the pool, the wandering destination.
#include <cmath>

#include "BotFixture.h"
#include "engine/anim/Animator.h"
#include "engine/locomotion/AnimalAnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/creatures/AnimalBot.h"
#include "game/creatures/EatableBot.h"
#include "game/player/PlayerAttackTrigger.h"
#include "game/player/PlayerSetup.h"

using namespace engine;
using namespace bottest;
using Mossgrove::Game::AnimalBot;
using Mossgrove::Game::BotPrefabDesc;
using Mossgrove::Game::IDamagable;
using State = AnimalBot::State;

namespace {

// Someone else the bot can be set on: a family member standing still.
class Member : public Behaviour, public IDamagable {
public:
    int hits = 0;
    void GetHit(IDamagable*, float) override { ++hits; }
    Transform* Position() const override { return transform(); }
    bool IsDead() const override { return false; }
};

class AnimalBotTest : public BotTest {
protected:
    AnimalBot* Wolf(Vector3 at = Vector3(0.f)) {
        BotPrefabDesc d;
        d.name = "Wolf";
        d.health = 10.f;
        d.damage = 2.f;
        d.xp = 10;
        return Spawn<AnimalBot>(d, at);
    }
};

TEST_F(AnimalBotTest, TheFirstBiteComesTwoSecondsAfterTheFirstFrameThenOneEveryTwoSeconds) {
    PlacePlayer(Vector3(1.f, 0.f, 0.f));
    AnimalBot* wolf = Wolf();
    const float start = Time::time;  // the bot's first frame covers the next kDt
    Step(kDt);
    const float health = player->Health();
    Seconds(9.f);

    ASSERT_EQ(bites.size(), 4u);  // at about 2, 4, 6 and 8 s
    EXPECT_GE(bites[0] - start, 2.f);
    EXPECT_LE(bites[0] - start, 2.f + kDt);
    for (std::size_t i = 1; i < bites.size(); ++i) EXPECT_NEAR(bites[i] - bites[i - 1], 2.f, kDt + 1e-4f);
    EXPECT_EQ(player->Health(), health - 4 * 2.f);
    // Each bite shows its damage over the player and is heard 0.8 s later.
    EXPECT_EQ(CountPlayed("Attack_snd"), 4);
    EXPECT_EQ(wolf->enemy.get(), static_cast<IDamagable*>(player));
}

TEST_F(AnimalBotTest, AnEnemyInsideThePursueRangeIsChasedAtTwiceTheSpeedAndBittenOnArrival) {
    AnimalBot* wolf = Wolf();
    Seconds(3.f);  // far away: the bite cooldown runs out while it wanders
    EXPECT_EQ(wolf->currentState, State::Move);
    EXPECT_FLOAT_EQ(wolf->agent->speed, 2.f);

    PlacePlayer(Pos(wolf) + Vector3(3.f, 0.f, 0.f));  // 1 m outside the attack range
    Step(kDt);
    EXPECT_EQ(wolf->currentState, State::Pursue);
    EXPECT_FLOAT_EQ(wolf->agent->speed, 4.f);
    EXPECT_LT(Vec3::Distance(wolf->agent->destination(), player->transform()->position()), 0.5f);
    Seconds(1.f);
    EXPECT_EQ(bites.size(), 1u);
    EXPECT_EQ(wolf->currentState, State::Attacking);
    EXPECT_EQ(PopupTexts(), std::vector<std::string>{"2"});
}

// A fight reads at a glance: the bite the player takes shows red over the player, the hit the
// player deals shows in the warm dealt colour over the bot, and the two never share a colour.
TEST_F(AnimalBotTest, DamageTakenAndDealtShowInTheirOwnColourOverTheOneHurt) {
    using Mossgrove::Game::PopupController;
    AnimalBot* wolf = Wolf();
    PlacePlayer(Vector3(1.5f, 0.f, 0.f));
    Seconds(2.5f);  // one bite on the player
    wolf->GetHit(player, 3.f);
    ASSERT_EQ(popups->popups.size(), 2u);
    struct Expected {
        const char* text;
        const Component* over;
        Color color;
    } expected[] = {{"2", player, PopupController::DAMAGE_TAKEN_COLOR},
                    {"3", wolf, PopupController::DAMAGE_DEALT_COLOR}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        GameObject* go = popups->popups[i].get();
        Text* text = go->GetComponentInChildren<Text>(true);
        EXPECT_EQ(text->text, expected[i].text);
        EXPECT_EQ(Color(text->color.r, text->color.g, text->color.b, 1.f), expected[i].color) << i;
        const Vector3 d = go->transform()->position() - Pos(expected[i].over);
        EXPECT_LT(glm::length(Vector2(d.x, d.z)), 0.5f) << i << " stands over the one hurt";
        EXPECT_GT(d.y, 0.9f) << i;
    }
    EXPECT_EQ(PopupController::DAMAGE_TAKEN_COLOR, Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_GT(PopupController::DAMAGE_DEALT_COLOR.g, 0.8f) << "white or yellow, far from red";
}

TEST_F(AnimalBotTest, AChaseEndsInsideTheReachFacingTheEnemyOrAtTheMeshEdgeNextToIt) {
    // The enemy on the mesh, then standing just off it (on a rock, in the shallows): the field's
    // mesh ends at x = 59 and a bot keeps its radius from that edge.
    struct Case {
        const char* what;
        Vector3 enemy;
    } cases[] = {{"on the mesh", Vector3(20.f, 0.f, 20.f)}, {"off the mesh", Vector3(60.3f, 0.f, 20.f)}};
    playerAnimal->SetEnabled(false);  // held where it is put
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlacePlayer(c.enemy);
        AnimalBot* wolf = Wolf(c.enemy - Vector3(8.f, 0.f, 3.f));
        wolf->enemy.Reset(player);
        bites.clear();
        Seconds(6.f);
        const Vector3 to = player->transform()->position() - Pos(wolf);
        EXPECT_LT(glm::length(to), wolf->attackRangeDist);
        EXPECT_GE(bites.size(), 2u);
        Vector3 f = wolf->transform()->forward();
        EXPECT_GT(glm::dot(glm::normalize(Vector3(f.x, 0.f, f.z)), glm::normalize(Vector3(to.x, 0.f, to.z))),
                  0.95f);
        wolf->gameObject()->SetActive(false);
    }
}

TEST_F(AnimalBotTest, TheKillingBlowReportsOnceAndLaterHitsDoNothing) {
    AnimalBot* wolf = Wolf();
    Step(kDt);
    int healthEvents = 0;
    wolf->HealthChanged.Add([&] { ++healthEvents; });

    wolf->GetHit(player, 6.f);
    EXPECT_EQ(wolf->CurrHealth(), 4.f);
    EXPECT_FALSE(wolf->IsDead());
    EXPECT_TRUE(kills.empty());
    EXPECT_EQ(CountPlayed("get_hit"), 1);

    wolf->GetHit(player, 6.f);
    EXPECT_EQ(wolf->CurrHealth(), -2.f);
    EXPECT_TRUE(wolf->IsDead());
    EXPECT_EQ(wolf->currentState, State::Death);
    EXPECT_EQ(me->CurrentXp(), 10);
    EXPECT_EQ(scores, std::vector<int>{30});  // 15 times the multiplier 2
    EXPECT_EQ(kills, std::vector<std::string>{"Wolf"});
    EXPECT_EQ(PopupTexts(), (std::vector<std::string>{"6", "6", "10"}));

    wolf->GetHit(player, 6.f);
    EXPECT_EQ(wolf->CurrHealth(), -2.f);
    EXPECT_EQ(healthEvents, 2);
    EXPECT_EQ(scores.size(), 1u);
    EXPECT_EQ(kills.size(), 1u);
    EXPECT_EQ(me->CurrentXp(), 10);

    // Dead is final: it neither moves nor bites, even with the player on top of it.
    Seconds(1.f);  // the agent brakes to a halt
    PlacePlayer(Pos(wolf) + Vector3(1.f, 0.f, 0.f));
    const Vector3 lying = Pos(wolf);
    Seconds(5.f);
    EXPECT_TRUE(bites.empty());
    EXPECT_EQ(wolf->currentState, State::Death);
    EXPECT_LT(Vec3::Distance(Pos(wolf), lying), 0.05f);
}

TEST_F(AnimalBotTest, ABodyLiesTwentySecondsThenGoesBackToThePoolOnce) {
    AnimalBot* wolf = Wolf();
    Step(kDt);
    wolf->GetHit(player, 20.f);
    Seconds(19.5f);
    EXPECT_TRUE(wolf->gameObject()->activeSelf());
    Seconds(1.f);
    EXPECT_FALSE(wolf->gameObject()->activeSelf());
    EXPECT_EQ(spawner->returned, std::vector<std::string>{"Wolf"});
}

TEST_F(AnimalBotTest, EatingABodyReturnsItAtOnceAndTheOldTimerNeverSendsItBackAgain) {
    AnimalBot* wolf = Wolf();
    Step(kDt);
    wolf->GetHit(player, 20.f);
    Seconds(5.f);
    wolf->eatableBot->Eaten();
    EXPECT_FALSE(wolf->gameObject()->activeSelf());
    EXPECT_EQ(spawner->returned.size(), 1u);

    // The pool hands the same object out again at once; 20 s after the death it must stay out.
    AnimalBot* again = Wolf(Vector3(10.f, 0.f, 0.f));
    ASSERT_EQ(again, wolf);
    Seconds(20.f);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_EQ(spawner->returned.size(), 1u);
}

TEST_F(AnimalBotTest, ABotFromThePoolIgnoresThePlayerUntilSomeoneHitsIt) {
    AnimalBot* wolf = Wolf();
    Step(kDt);
    wolf->GetHit(player, 20.f);
    Seconds(21.f);
    ASSERT_FALSE(wolf->gameObject()->activeSelf());

    AnimalBot* again = Wolf(Vector3(-20.f, 0.f, 0.f));
    ASSERT_EQ(again, wolf);
    EXPECT_EQ(again->CurrHealth(), 10.f);
    EXPECT_FALSE(again->enemy);
    PlacePlayer(Vector3(-19.f, 0.f, 0.f));
    Seconds(4.f);
    EXPECT_TRUE(bites.empty());
    EXPECT_EQ(again->currentState, State::Move);

    // A family member strikes first: the bot turns on it, and a later hit by the player does not
    // take it off that enemy.
    auto* member = GameObject::Create("Mate")->AddComponent<Member>();
    member->transform()->SetPosition(Pos(again) + Vector3(0.f, 0.f, 3.f));
    again->GetHit(member, 1.f);
    again->GetHit(player, 1.f);
    EXPECT_EQ(again->enemy.get(), static_cast<IDamagable*>(member));
    PlacePlayer(Vector3(40.f, 0.f, 40.f));
    Seconds(4.f);
    EXPECT_GE(member->hits, 1);
    EXPECT_TRUE(bites.empty());
}

TEST_F(AnimalBotTest, ThePlayersBiteReachesTheBotThroughItsBodyCollider) {
    // A second animal made the way the scene builder makes the player, 1 m behind a bot.
    auto* go = GameObject::Create("Lynx");
    go->transform()->SetPosition(Vector3(-30.f, 0.05f, -30.f));
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->center = Vector3(0.f, 0.5f, 0.f);
    capsule->radius = 0.3f;
    capsule->height = 1.f;
    go->AddComponent<Rigidbody>()->SetMass(20.f);
    go->AddComponent<Animator>(AnimalAnimatorController::Default());
    auto* lynx = go->AddComponent<AnimalController>();
    lynx->attackStrength = 3.f;
    Mossgrove::Game::PlayerParts parts = Mossgrove::Game::SetupPlayer(go);
    std::vector<IDamagable*> reported;
    for (auto* t : parts.attackTriggers) t->EnemyAttacked.Add([&](IDamagable* d) { reported.push_back(d); });
    AnimalBot* wolf = Wolf(Vector3(-30.f, 0.f, -29.f));
    wolf->GetComponent<NavMeshAgent>()->SetEnabled(false);  // keep it where the bite lands
    Seconds(0.5f);

    lynx->Attack1 = true;
    for (int i = 0; i < 100 && wolf->CurrHealth() == 10.f; ++i) engine_.Step(Time::fixedDeltaTime);
    EXPECT_EQ(wolf->CurrHealth(), 7.f);
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported[0], static_cast<IDamagable*>(wolf));
}

TEST_F(AnimalBotTest, WanderingDestinationsAvoidWaterUnlessEveryTryLandsInIt) {
    // Water covers the half of the field with x > 0; the bot stands at its edge.
    constexpr int kWater = 4;
    auto* lake = GameObject::Create("Lake");
    lake->layer = kWater;
    lake->transform()->SetPosition(Vector3(30.f, 0.f, 0.f));  // its surface half a metre over the bed
    auto* box = lake->AddComponent<BoxCollider>();
    box->size = Vector3(60.f, 1.f, 120.f);
    box->isTrigger = true;
    BotPrefabDesc d;
    d.name = "Wolf";
    d.waterMask = 1 << kWater;
    AnimalBot* wolf = Spawn<AnimalBot>(d, Vector3(-2.f, 0.f, 0.f));
    Step(kDt);

    int wet = 0;
    constexpr int kPicks = 200;
    for (int i = 0; i < kPicks; ++i) {
        const Vector3 p = wolf->FindNewDestination(20.f);
        EXPECT_LT(Vec3::Distance(p, Pos(wolf)), 2 * 20.f + 0.5f);
        EXPECT_NEAR(p.y, 0.f, 0.3f);  // on the mesh
        wet += p.x > 0.5f;
    }
    // Without the ray about half would be wet; only six wet tries in a row (1 in 64) give one.
    EXPECT_LT(wet, kPicks / 16);
}

}  // namespace
