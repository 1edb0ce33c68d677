// Quest companions and props: the companion's follow, fight and teleport, the runner's loop, the
// balloon, the bucket and the night, each ending with its object.
#include <gtest/gtest.h>

#include "../QuestWorldFixture.h"
#include "engine/core/Engine.h"
#include "engine/locomotion/AnimalAIControl.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Joint.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/player/PlayerAttackTrigger.h"
#include "game/quests/companions/QuestBaloon.h"
#include "game/quests/companions/QuestBotFollower.h"
#include "game/quests/companions/QuestBucket.h"
#include "game/quests/companions/QuestCart.h"
#include "game/quests/companions/QuestNoSunlight.h"
#include "game/quests/companions/QuestRunningBehaviour.h"
#include "game/quests/world/QuestObjectPrefabs.h"
#include "game/quests/world/QuestShapes.h"

namespace {

using namespace Mossgrove::Quests;
using engine::GameObject;
using engine::Vector3;

// Something to fight: counts its hits, dead when told.
class Foe : public engine::Behaviour, public Mossgrove::Game::IDamagable {
public:
    // GetHit ignores both the attacker and the damage and only counts calls, so a test can tell
    // how many attack passes have run.
    int hits = 0;
    // Only the test changes this flag. Hits never set it, so a foe goes on taking blows until the
    // test declares it dead.
    bool dead = false;
    void GetHit(IDamagable*, float) override { ++hits; }
    engine::Transform* Position() const override { return transform(); }
    bool IsDead() const override { return dead; }
};

class QuestCompanionsTest : public questtest::QuestWorldTest {
protected:
    // Builds a walking animal and places it. Both users add their behaviour and set its fields
    // first, and only then call SetActive(true) on the root, so the behaviour starts with its
    // final settings.
    QuestShapes::Walker Animal(const std::string& name, const Vector3& at, float run = 5.f) {
        engine::AnimalLooks looks;
        QuestShapes::Walker w = QuestShapes::BuildWalker(looks, name, run, kGround);
        // BuildWalker takes the layer as an index, while groundLayers is a bit mask, hence the
        // shift.
        w.animal->groundLayers = 1 << kGround;
        w.root->transform()->SetPosition(at);
        return w;
    }
    // maxHealth is set before the root is switched on, and one frame then runs, so the caller gets
    // a companion that has already started up. Passing 0 makes one that a single hit kills.
    QuestBotFollower* Companion(const Vector3& at, float maxHealth = 10.f) {
        QuestShapes::Walker w = Animal("Companion", at);
        w.agent->stoppingDistance = 2.f;
        auto* c = w.root->AddComponent<QuestBotFollower>();
        c->maxHealth = maxHealth;
        w.root->SetActive(true);
        Frames(1);
        return c;
    }
    Foe* MakeFoe(const Vector3& at) {
        GameObject* go = GameObject::Create("Wolf");
        go->transform()->SetPosition(at);
        return go->AddComponent<Foe>();
    }
    // Raises the player's attack event directly, with no animation or collision behind it. The
    // companion hears it through its own subscription, so the tests can check its state straight
    // after this call.
    void PlayerBites(Mossgrove::Game::IDamagable* target) {
        game->playerAttackTrigger2->EnemyAttacked.Invoke(target);
    }
    float Gap(const engine::Component* c) const {
        return engine::Vec3::Distance(c->transform()->position(), player->transform()->position());
    }
};

TEST_F(QuestCompanionsTest, ACompanionLeftFarBehindIsBroughtUpBehindThePlayer) {
    PutPlayer(Vector3(0.f, 0.f, 0.f));
    // The offset is 90 on both ground axes, and the square root of 90² + 90² is about 127, just
    // past the 120 m limit. The single frame inside Companion has to be enough for the jump to
    // within 6 m.
    QuestBotFollower* c = Companion(Vector3(90.f, 0.05f, 90.f));  // 127 m off when it wakes
    EXPECT_LT(Gap(c), 6.f);
    EXPECT_EQ(c->currentState, QuestBotFollower::State::Follow);
    EXPECT_EQ(c->animalAI->GetTarget(), player->transform());

    // Left behind again: back within 10 s, not before the player is over 120 m away.
    c->transform()->SetPosition(Vector3(-60.f, 0.05f, -60.f));
    // The agent is moved along with the transform so that the two agree on where the companion
    // stands before the wait begins.
    c->agent->Warp(Vector3(-60.f, 0.f, -60.f));
    // The gap is now 130 on both axes, about 184 m, well over the limit, so a second teleport is
    // due.
    player->transform()->SetPosition(Vector3(70.f, 0.05f, 70.f));
    // A negative value means not yet brought back. The loop stores the game time of the first
    // frame with a gap under 10 m and stops there; after 600 frames without one, the value stays
    // negative and the check below fails.
    float moved = -1.f;
    for (int i = 0; i < 600 && moved < 0.f; ++i) {
        Frames(1);
        if (Gap(c) < 10.f) moved = engine::Time::time;
    }
    EXPECT_GT(moved, 0.f);
    // The teleport must not leave this flag set on the animal.
    EXPECT_FALSE(c->animal->SwimKostil);
}

TEST_F(QuestCompanionsTest, TheCompanionGoesForWhatThePlayerBitesAndComesBackWhenItDies) {
    PutPlayer(Vector3(0.f, 0.f, 0.f));
    QuestBotFollower* c = Companion(Vector3(2.f, 0.05f, 0.f));
    Foe* wolf = MakeFoe(Vector3(3.f, 0.f, 1.f));
    PlayerBites(wolf);
    EXPECT_EQ(c->currentState, QuestBotFollower::State::Attack);
    EXPECT_EQ(wolf->hits, 1);  // the first pass runs at once
    // Passes fall at 0, 1 and 2 s, which makes three hits. The extra 0.05 s keeps the check off
    // the exact moment of the third pass.
    Seconds(2.05f);
    EXPECT_EQ(wolf->hits, 3);  // then once a second
    // Nothing tells the companion about the death. It has to notice by itself, and the second that
    // follows spans one full interval between passes.
    wolf->dead = true;
    Seconds(1.f);
    EXPECT_EQ(c->currentState, QuestBotFollower::State::Follow);
    EXPECT_EQ(c->animalAI->GetTarget(), player->transform());

    // Biting something already dead leaves it following.
    Foe* body = MakeFoe(Vector3(-3.f, 0.f, 0.f));
    // The foe is dead before the bite is announced, so the companion must turn it down at once. In
    // this test the name body hides the fixture's rigidbody, which the balloon and cart tests use.
    body->dead = true;
    PlayerBites(body);
    EXPECT_EQ(c->currentState, QuestBotFollower::State::Follow);
    EXPECT_EQ(body->hits, 0);
    EXPECT_FALSE(c->IsDead());
    // The damage of 100 is ten times the maxHealth of 10, so survival here cannot come from health
    // that was merely large enough.
    c->GetHit(wolf, 100.f);  // hits do not hurt a companion with health
    EXPECT_FALSE(c->IsDead());
}

TEST_F(QuestCompanionsTest, ACompanionWithoutHealthDiesOnItsFirstHitAndStops) {
    PutPlayer(Vector3(0.f, 0.f, 0.f));
    QuestBotFollower* c = Companion(Vector3(6.f, 0.05f, 6.f), 0.f);
    Seconds(0.5f);
    // A null attacker has to be accepted, and the death takes effect within this call, since no
    // frame runs before the state is checked.
    c->GetHit(nullptr, 1.f);
    EXPECT_EQ(c->currentState, QuestBotFollower::State::Dead);
    EXPECT_TRUE(c->agent->isStopped());
    // The player goes about 51 m away, far enough that a living companion would set off but short
    // of the 120 m teleport. Staying within 0.3 m for 3 s therefore shows that following has
    // really ended.
    PutPlayer(Vector3(-30.f, 0.f, -30.f));
    const Vector3 at = c->transform()->position();
    Seconds(3.f);
    EXPECT_LT(engine::Vec3::Distance(c->transform()->position(), at), 0.3f);
    PlayerBites(MakeFoe(Vector3(6.f, 0.f, 7.f)));  // dead is for good
    EXPECT_EQ(c->currentState, QuestBotFollower::State::Dead);
}

TEST_F(QuestCompanionsTest, TheRunnerLoopsFromTheLastPointBackToTheFirst) {
    PutPlayer(Vector3(-60.f, 0.f, -60.f));
    QuestShapes::Walker w = Animal("Runner", Vector3(0.f, 0.05f, 0.f), 4.f);
    auto* runner = w.root->AddComponent<QuestRunningBehaviour>();
    // Together with the start at the origin, the three points form a square with 12 m sides. The
    // way from the last point back to the first is its diagonal, about 17 m.
    for (const Vector3& p : {Vector3(0.f, 0.f, 12.f), Vector3(12.f, 0.f, 12.f), Vector3(12.f, 0.f, 0.f)}) {
        GameObject* node = GameObject::Create("Point");
        node->transform()->SetPosition(p);
        runner->points.emplace_back(node->transform());
    }
    w.root->SetActive(true);
    Frames(1);
    EXPECT_EQ(runner->animalControl->GetTarget(), runner->points[0].get());  // off at once
    // The list starts with the current index and grows only when the index changes, so six entries
    // cover two full laps, including the wrap from 2 to 0. The frame limit makes a stuck runner
    // fail the comparison instead of hanging the test.
    std::vector<int> order{runner->currentPointIndex};
    for (int i = 0; i < 3000 && order.size() < 6; ++i) {
        Frames(1);
        if (runner->currentPointIndex != order.back()) order.push_back(runner->currentPointIndex);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2}));
}

TEST_F(QuestCompanionsTest, TheBalloonTiesOnAndGivesThePlayerItsMassBackEvenInTheAir) {
    GameObject* balloon = GameObject::Create("Balloon");
    // The balloon stays off while it is put together, because QuestBaloon needs its joint, line
    // and lineStart in place when it wakes.
    balloon->SetActive(false);
    auto* s = balloon->AddComponent<engine::SphereCollider>();
    s->isTrigger = true;
    balloon->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* joint = balloon->AddComponent<engine::SpringJoint>();
    GameObject* top = GameObject::Create("Top");
    top->transform()->SetParent(balloon->transform(), false);
    auto* line = GameObject::Create("String")->AddComponent<engine::LineRenderer>();
    auto* quest = balloon->AddComponent<QuestBaloon>();
    quest->joint.Reset(joint);
    quest->line.Reset(line);
    quest->lineStart.Reset(top->transform());
    balloon->SetActive(true);

    engine::Transform* tongue = player->transform()->Find(QuestBaloon::TONGUE_PATH);
    ASSERT_NE(tongue, nullptr);
    // The player's body is held kinematic while the balloon is tied on and is released within the
    // next two frames, as the check after Frames(2) shows. Its mass is already the light one
    // during the hold.
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FLOAT_EQ(body->mass(), QuestBaloon::LIGHT_MASS);
    EXPECT_EQ(joint->connectedBody.get(), body);
    EXPECT_NEAR(balloon->transform()->position().y, tongue->position().y + 1.f, 0.05f);
    Frames(2);
    EXPECT_FALSE(body->isKinematic());
    // The string has exactly two points, and the second must stay at the tongue.
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_LT(engine::Vec3::Distance(line->GetPosition(1), tongue->position()), 0.05f);

    animal->Jump = true;  // the quest ends with the animal in the air
    Frames(8);
    // Without this check the test could pass with the animal on the ground and never try the
    // airborne case.
    ASSERT_FALSE(animal->grounded());
    engine::Destroy(balloon);
    Frames(1);
    // 20 is the player's own mass, which must come back when the balloon is destroyed, whether or
    // not the animal has landed.
    EXPECT_FLOAT_EQ(body->mass(), 20.f);
    EXPECT_FALSE(body->isKinematic());
}

TEST_F(QuestCompanionsTest, TheBucketRidesTheBackUpright) {
    GameObject* bucket = GameObject::Create("Bucket");
    bucket->AddComponent<QuestBucket>();
    // No frame has run since AddComponent, so the bucket must attach itself while it is being
    // added.
    EXPECT_EQ(bucket->transform()->parent(), player->transform()->Find(QuestBucket::BACK_PATH));
    EXPECT_NEAR(bucket->transform()->localPosition().y, -0.164f, 1e-4f);
    player->transform()->SetRotation(engine::Quat::Euler(0.f, 70.f, 0.f));
    Frames(2);
    const Vector3 up = bucket->transform()->rotation() * Vector3(0.f, 1.f, 0.f);
    // An up component above 0.999 allows a tilt of roughly 2.5 degrees. The bucket must turn with
    // the player's yaw yet not take on any lean from the bone it hangs on.
    EXPECT_GT(up.y, 0.999f);
    EXPECT_NEAR(bucket->transform()->eulerAngles().y, 70.f, 0.5f);
}

TEST_F(QuestCompanionsTest, TheNightPutsBackTheDayItFound) {
    // The colours are read before the night exists, since it overwrites these shared settings as
    // soon as it is added.
    const engine::Color ambient = engine::RenderSettings::ambientSkyColor;
    const engine::Color fog = engine::RenderSettings::fogColor;
    auto sky = std::make_shared<engine::Material>("Skybox");
    sky->SetFloat("_AtmosphereThickness", 0.9f);
    // The test keeps its own handle to the sky material, because the night changes the thickness
    // on this same material and must put 0.9 back.
    engine::RenderSettings::skybox = sky;
    GameObject* go = GameObject::Create("Night");
    auto* night = go->AddComponent<QuestNoSunlight>();
    EXPECT_EQ(engine::RenderSettings::ambientSkyColor, night->noLightAmbientColor);
    EXPECT_FLOAT_EQ(sky->GetFloat("_AtmosphereThickness"), night->noLightAtmosphereThickness);
    engine::Destroy(go);
    Frames(1);
    EXPECT_EQ(engine::RenderSettings::ambientSkyColor, ambient);
    EXPECT_EQ(engine::RenderSettings::fogColor, fog);
    EXPECT_FLOAT_EQ(sky->GetFloat("_AtmosphereThickness"), 0.9f);
    // Render settings are static and outlive the test, so without this reset the skybox would
    // carry over into the next one.
    engine::RenderSettings::Reset();
}

TEST_F(QuestCompanionsTest, TheQuestsBalloonFollowsAWalkingPlayerWithoutLiftingIt) {
    // A body this light pulled off its centre once spun up without end and flung the player away.
    QuestObjectPlan spec;
    spec.kind = QuestObjectPlan::Kind::Balloon;
    spec.goal = engine::Vector2(0.f, 40.f);
    spec.hasGoal = true;
    QuestObjectPrefabs::Context context;
    context.giver = Vector3(3.f, 0.f, 3.f);
    GameObject* quest = QuestObjectPrefabs::Build(spec, context);
    auto* balloon = quest->GetComponentInChildren<QuestBaloon>();
    ASSERT_NE(balloon, nullptr);
    engine::Input::SetVirtualAxis("Vertical", 1.f);
    // Forty frames at each length give 0.8, 4 and 10 s of walking. The long frames matter most,
    // since a light body on a spring is hardest to keep stable with large steps. The asserts stop
    // at the first bad frame and print its length and number.
    for (float dt : {0.02f, 0.1f, 0.25f}) {
        for (int i = 0; i < 40; ++i) {
            Step(dt);
            const Vector3 p = player->transform()->position();
            ASSERT_LT(std::fabs(p.y), 1.f) << "frames of " << dt << " s, frame " << i;
            ASSERT_LT(engine::Vec3::Distance(balloon->transform()->position(), p), 6.f) << dt << " " << i;
        }
    }
    EXPECT_GT(player->transform()->position().z, 20.f);  // it walked on, balloon and all
}

TEST_F(QuestCompanionsTest, TheCartIsHarnessedAndPulledAlong) {
    QuestObjectPlan spec;
    spec.kind = QuestObjectPlan::Kind::Cart;
    spec.item = "log";
    spec.spots = {engine::Vector2(0.f, 30.f)};
    QuestObjectPrefabs::Context context;
    context.giver = Vector3(6.f, 0.f, -4.f);  // the player stands a few steps off the giver
    player->transform()->SetRotation(engine::Quat::Euler(0.f, 130.f, 0.f));
    Frames(1);
    GameObject* quest = QuestObjectPrefabs::Build(spec, context);
    auto* cart = quest->GetComponentInChildren<QuestCart>();
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->joint->connectedBody.get(), body);
    // With automatic configuration on, the joint would work out its own anchor and the cart's
    // connectedAnchor would have no effect.
    EXPECT_FALSE(cart->joint->autoConfigureConnectedAnchor);
    EXPECT_EQ(cart->joint->connectedAnchor, cart->connectedAnchor);
    engine::Input::SetVirtualAxis("Vertical", 1.f);
    for (float dt : {0.02f, 0.1f}) {
        for (int i = 0; i < 60; ++i) {
            Step(dt);
            const Vector3 p = player->transform()->position();
            ASSERT_LT(std::fabs(p.y), 1.f) << "frames of " << dt << " s, frame " << i;
            ASSERT_LT(engine::Vec3::Distance(cart->transform()->position(), p), 4.f) << dt << " " << i;
        }
    }
    // Plain distance is used rather than z because the player was turned by 130 degrees, so the
    // check does not depend on which way it walks. The two frame lengths add up to 1.2 + 6 = 7.2
    // s.
    EXPECT_GT(engine::Vec3::Distance(player->transform()->position(), Vector3(0.f)), 10.f);
    EXPECT_FALSE(body->isKinematic());
}

}  // namespace
