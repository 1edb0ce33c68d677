/*
 * Checks how a spawner places pooled bots in a ring around the player, one per period, and gives
 * back those left too far behind. The fixture registers the templates and the player; a test then
 * lays ground, wakes a spawner that was set up while inactive, and steps time in quarter seconds.
 * Two lists are compared throughout: `spawned` records the placements announced by the spawner's
 * event, while `spawnedObjects` is the spawner's own list of what it currently holds. The later
 * tests use a spawner whose names and limit follow the player's family in the skill data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/physics/TerrainCollider.h"
#include "game/creatures/Bot.h"
#include "game/creatures/BotController.h"
#include "game/creatures/LevelDependentSpawner.h"
#include "game/data/GameData.h"
#include "game/skills/SkillData.h"

using namespace engine;
using Mossgrove::Game::Bot;
using Mossgrove::Game::BotController;
using Mossgrove::Game::LevelDependentSpawner;
using Mossgrove::Skills::SkillData;

namespace {

// These are layer numbers; the masks below are built by shifting 1 by them.
constexpr int kGround = 9;
constexpr int kRocks = 10;

class SpawnerTest : public enginetest::EngineTest {
protected:
    // A quarter is exact in binary, so four steps add up to exactly one second and a period ends
    // on a known frame.
    static constexpr float kDt = 0.25f;

    SpawnerTest() {
        // A fixed seed makes the drawn positions and names the same on each run.
        Random::InitState(3);
        auto* p = GameObject::Create("Fox");
        p->tag = "Player";
        player = p->transform();
        // The scope lasts to the end of the constructor, so the templates are made inside it and
        // whatever a test creates later is not.
        PrefabScope scope;
        for (const char* name : {"Wolf", "Berry"}) {
            auto* t = GameObject::Create(name);
            t->AddComponent<Bot>();
            ObjectPool::Instance().Register(name, t);
        }
        ObjectPool::Instance().Register("Stone", GameObject::Create("Stone"));  // no Bot
    }

    // Adding a half rounds to the nearest frame count instead of cutting off: 0.75 s gives 3
    // frames.
    void Seconds(float s) { engine_.StepFrames(static_cast<int>(s / kDt + 0.5f), kDt); }

    // A flat height field at y = 0 centred on (cx, cz), 400 m across, on `layer`.
    GameObject* Ground(int layer, float cx = 0.f, float cz = 0.f) {
        auto* go = GameObject::Create("Ground");
        go->layer = layer;
        // The field spreads from its corner: 21 samples 20 m apart span 400 m, so moving it back
        // by 200 m puts its middle on (cx, cz).
        go->transform()->SetPosition(Vector3(cx - 200.f, 0.f, cz - 200.f));
        go->AddComponent<TerrainCollider>()->SetHeights(21, 21, Vector2(20.f),
                                                        std::vector<float>(21 * 21, 0.f));
        return go;
    }

    BotController* MakeBots(std::vector<std::string> names, int max = 3) {
        auto* go = GameObject::Create("Bots");
        // Inactive while the fields are set, so the first period starts with the test's values and
        // the listener is in place before anything is placed.
        go->SetActive(false);
        auto* s = go->AddComponent<BotController>();
        s->botNames = std::move(names);
        s->maxObjectCount = max;
        s->spawnTime = 1.f;
        s->spawnMinRadius = 20.f;
        s->spawnMaxRadius = 50.f;
        s->spawnDestroyRadius = 80.f;
        // The ray can hit rocks as well as ground, but only ground may be spawned on. Rocks
        // therefore block a place instead of being looked through.
        s->raycastMask = 1 << kGround | 1 << kRocks;
        s->allowToSpawnMask = 1 << kGround;
        s->Spawned.Add([this](Bot* b) { spawned.push_back(b); });
        go->SetActive(true);
        return s;
    }

    // Height is left out because the radii are checked on the ground plane, whatever the heights
    // of player and terrain.
    static float Horizontal(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

    Transform* player = nullptr;
    std::vector<Bot*> spawned;
};

TEST_F(SpawnerTest, PlacesOnePerPeriodOnAllowedGroundAroundThePlayer) {
    Ground(kGround);
    player->SetPosition(Vector3(3.f, 1.5f, -4.f));
    auto* s = MakeBots({"Wolf", "Berry"}, 3);
    // The test assigns no player, so the spawner must have found this one by itself.
    EXPECT_EQ(s->player.get(), player);
    Seconds(1.f - kDt);
    EXPECT_TRUE(spawned.empty());  // the first comes one period after waking
    Step(kDt);
    ASSERT_EQ(spawned.size(), 1u);
    // Two more periods would fill the limit of 3; the remaining three show that it holds.
    Seconds(5.f);
    ASSERT_EQ(spawned.size(), 3u);  // then one per period, up to the most alive
    ASSERT_EQ(s->spawnedObjects.size(), 3u);
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        Bot* b = spawned[i];
        EXPECT_EQ(s->spawnedObjects[i].get(), b);
        EXPECT_EQ(b->spawner.get(), s);
        EXPECT_TRUE(b->gameObject()->activeSelf());
        EXPECT_TRUE(b->gameObject()->name == "Wolf" || b->gameObject()->name == "Berry");
        const Vector3 at = b->transform()->position();
        EXPECT_NEAR(at.y, 0.f, 1e-3f);  // on the ground, not at the player's height
        EXPECT_GE(Horizontal(at, player->position()), 20.f);
        EXPECT_LE(Horizontal(at, player->position()), 50.f + 1e-3f);
    }
}

TEST_F(SpawnerTest, GroundOutsideTheAllowedLayersOrTheRayMaskIsNoPlace) {
    Ground(kRocks);  // hit by the ray but not allowed
    auto* other = Ground(kGround, 0.f, 0.f);
    // Both layers now lie on the same vertical line, rocks at 0 and ground at -50, so a downward
    // ray meets the rocks first.
    other->transform()->SetPosition(Vector3(-200.f, -50.f, -200.f));  // allowed, under the rocks
    auto* s = MakeBots({"Wolf"});
    Seconds(3.f);
    EXPECT_TRUE(spawned.empty());

    s->raycastMask = 1 << kGround;  // the ray now passes the rocks and finds the allowed ground
    Seconds(1.f);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_NEAR(spawned[0]->transform()->position().y, -50.f, 1e-3f);
}

TEST_F(SpawnerTest, FiftyFailedTriesPlaceNothingThatPeriod) {
    Ground(kRocks);
    auto* s = MakeBots({"Wolf"});
    // Seeding again just before the call lets the same sequence be replayed below. If both runs
    // used up equally many draws, the next number is equal too.
    Random::InitState(99);
    Vector3 found;
    EXPECT_FALSE(s->FindPositionForSpawn(found));
    const std::uint32_t after = Random::NextUInt();
    Random::InitState(99);
    for (int i = 0; i < Mossgrove::Game::Spawner::MAX_SPAWN_TRIES; ++i) Random::insideUnitCircle();
    EXPECT_EQ(Random::NextUInt(), after);  // exactly 50 draws, then it gave up

    Seconds(2.f);
    EXPECT_TRUE(spawned.empty());
    // An instance taken and given back would be counted as free here.
    EXPECT_EQ(ObjectPool::Instance().FreeCount("Wolf"), 0);  // the pool was never asked
}

TEST_F(SpawnerTest, NothingNearerThanTheInnerRadius) {
    Ground(kGround);
    // The limit of 40 is out of reach in 30 periods, so the ring alone decides how many are
    // placed.
    auto* s = MakeBots({"Wolf"}, 40);
    s->spawnMinRadius = 45.f;
    s->spawnMaxRadius = 50.f;
    Seconds(30.f);
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_GT(spawned.size(), 5u);
    for (Bot* b : spawned) EXPECT_GE(Horizontal(b->transform()->position(), player->position()), 45.f);
}

TEST_F(SpawnerTest, FarObjectsGoBackOnePerPeriodInPlacementOrder) {
    Ground(kGround);
    auto* s = MakeBots({"Wolf"}, 2);
    Seconds(2.f);
    ASSERT_EQ(s->spawnedObjects.size(), 2u);
    Ref<Bot> first = s->spawnedObjects[0], second = s->spawnedObjects[1];

    Seconds(3.f);  // full: the periods pass without a placement
    EXPECT_EQ(spawned.size(), 2u);

    // The new spot is about 212 m from the old one and the bots stood within 50 m of that, so both
    // are at least 160 m away, well past the 80 m limit.
    player->SetPosition(Vector3(150.f, 0.f, 150.f));  // both are far behind now
    Seconds(1.f);
    ASSERT_EQ(s->spawnedObjects.size(), 1u);
    EXPECT_EQ(s->spawnedObjects[0], second);
    // Checked before time moves on, since the pool may hand this same instance out again in the
    // next period.
    EXPECT_FALSE(first->gameObject()->activeSelf());  // back in the pool
    EXPECT_EQ(ObjectPool::Instance().FreeCount("Wolf"), 1);

    // Placing comes before giving back within a period. The last one began with a full list, so it
    // only gave one back; this one goes from 1 to 2 by placing and then returns to 1.
    Seconds(1.f);  // a free place again: one new one near the player, and the second goes back
    EXPECT_EQ(spawned.size(), 3u);
    ASSERT_EQ(s->spawnedObjects.size(), 1u);
    EXPECT_FALSE(second->gameObject()->activeSelf());
    EXPECT_LE(Horizontal(s->spawnedObjects[0]->transform()->position(), player->position()), 50.f + 1e-3f);
}

TEST_F(SpawnerTest, ReturnInPullReleasesAndUnlists) {
    Ground(kGround);
    auto* s = MakeBots({"Wolf"}, 2);
    Seconds(2.f);
    Bot* b = s->spawnedObjects[0].get();
    // Called directly, this works at once, without waiting for a period or for the bot to be far
    // away.
    s->ReturnInPull(b);
    EXPECT_EQ(s->spawnedObjects.size(), 1u);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(ObjectPool::Instance().FreeCount("Wolf"), 1);
    Seconds(1.f);
    EXPECT_EQ(s->spawnedObjects.size(), 2u);
    // A new placement joins the end of the list, so the reused bot moves from index 0 to index 1.
    EXPECT_EQ(s->spawnedObjects[1].get(), b);  // the released instance is reused
    EXPECT_EQ(ObjectPool::Instance().FreeCount("Wolf"), 0);
}

TEST_F(SpawnerTest, ADestroyedObjectFreesItsPlace) {
    Ground(kGround);
    auto* s = MakeBots({"Wolf"}, 1);
    Seconds(1.f);
    ASSERT_EQ(s->spawnedObjects.size(), 1u);
    Destroy(s->spawnedObjects[0]->gameObject());
    Seconds(1.f);
    ASSERT_EQ(s->spawnedObjects.size(), 1u);
    // The size alone would also be 1 if the dead entry had stayed; a live reference proves it was
    // dropped and replaced.
    EXPECT_TRUE(s->spawnedObjects[0]);
}

TEST_F(SpawnerTest, ATemplateThatGivesNoBotIsRefusedOnceAndTheOthersKeepTheirTurns) {
    Ground(kGround);
    enginetest::LogCapture log;
    auto* s = MakeBots({"Stone", "Ghost", "Wolf"}, 40);  // no Bot on it; never registered; good
    Seconds(12.f);
    // Twelve periods give twelve bots, so drawing a bad name must not cost the period its
    // placement.
    EXPECT_EQ(spawned.size(), 12u);  // one per period, every one a Wolf
    for (Bot* b : spawned) EXPECT_EQ(b->gameObject()->name, "Wolf");
    EXPECT_EQ(s->spawnedObjects.size(), 12u);
    int stone = 0, ghost = 0;
    for (const std::string& e : log.errors) {
        // The comparison counts as 0 or 1, so each sum is the number of errors naming that
        // template in quotes.
        stone += e.find("\"Stone\"") != std::string::npos;
        ghost += e.find("\"Ghost\"") != std::string::npos;
    }
    EXPECT_EQ(stone, 1);
    EXPECT_EQ(ghost, 1);
    EXPECT_EQ(ObjectPool::Instance().FreeCount("Stone"), 1);  // made once, given back, never again
}

// Switched off and on again, in any way and however often, it places at most one per period.
TEST_F(SpawnerTest, TogglingNeverRaisesTheRate) {
    struct Case {
        const char* what;
        bool component;  // the component itself, or its object
        int toggles;     // off/on pairs in one go
    };
    const Case cases[] = {{"component once", true, 1},
                          {"component three times", true, 3},
                          {"object once", false, 1},
                          {"object three times", false, 3}};
    Ground(kGround);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spawned.clear();
        // Each case gets a fresh spawner with a limit that 20 placements cannot reach, so only the
        // rate is measured.
        auto* s = MakeBots({"Wolf"}, 100);
        auto set = [&](bool on) { c.component ? s->SetEnabled(on) : s->gameObject()->SetActive(on); };
        Seconds(10.f);
        EXPECT_EQ(spawned.size(), 10u);
        // No frame is stepped between the pairs, so a timer left behind by any one of them would
        // show as extra placements below.
        for (int i = 0; i < c.toggles; ++i) {
            set(false);
            set(true);
        }
        // The toggling fell right on the end of a period, so restarting loses no time and ten
        // seconds give exactly ten more.
        Seconds(10.f);
        EXPECT_EQ(spawned.size(), 20u);

        set(false);  // off, it rests
        Seconds(3.f);
        EXPECT_EQ(spawned.size(), 20u);
        set(true);
        // Flicking on every frame restarts the period each time: nothing, never a burst.
        for (int frame = 0; frame < 12; ++frame) {
            set(false);
            set(true);
            // Twelve frames are three seconds, enough for three placements had the period not been
            // restarted each time.
            Step(kDt);
        }
        EXPECT_EQ(spawned.size(), 20u);
        // Removed before the next case; otherwise two spawners would add to the same `spawned`
        // list.
        Destroy(s->gameObject());
        Step(kDt);
    }
}

TEST_F(SpawnerTest, SwitchedOffItRestsAndSwitchedOnItGoesOn) {
    Ground(kGround);
    auto* s = MakeBots({"Wolf"}, 5);
    Seconds(1.f);
    s->gameObject()->SetActive(false);
    Seconds(3.f);
    EXPECT_EQ(spawned.size(), 1u);
    s->gameObject()->SetActive(true);
    // Two seconds give two more, 1 + 2 = 3: the periods missed while off are not made up.
    Seconds(2.f);
    EXPECT_EQ(spawned.size(), 3u);
}

// Adds a data registry whose family holds only the player, so the spawner starts out offering
// candidates.
class MateSpawner : public SpawnerTest {
protected:
    void SetUp() override {
        Ground(kGround);
        // Created before the spawner wakes, because the spawner takes its skill data from the
        // registry and not from the test.
        data = GameObject::Create("Registry")->AddComponent<Mossgrove::Data::GameData>();
        data->skillData->characters->Add(std::make_shared<SkillData::CharacterSkills>(
            "Player", SkillData::CharType::Player, SkillData::Gender::Male));
        auto* go = GameObject::Create("Family");
        go->SetActive(false);
        mate = go->AddComponent<LevelDependentSpawner>();
        mate->consortName = "Wolf";
        mate->maxObjectCount = 7;  // overwritten on the first frame
        mate->spawnTime = 1.f;
        mate->spawnMinRadius = 10.f;
        mate->spawnMaxRadius = 30.f;
        mate->spawnDestroyRadius = 60.f;
        mate->allowToSpawnMask = 1 << kGround;
        mate->Spawned.Add([this](Bot* b) { spawned.push_back(b); });
        go->SetActive(true);
    }
    void AddConsort() {
        // The pointer is kept so that a test can later remove this very entry from the family.
        consort = std::make_shared<SkillData::CharacterSkills>("Mate", SkillData::CharType::Consort,
                                                               SkillData::Gender::Female);
        data->skillData->characters->Add(consort);
    }
    Mossgrove::Data::GameData* data = nullptr;
    LevelDependentSpawner* mate = nullptr;
    std::shared_ptr<SkillData::CharacterSkills> consort;
};

TEST_F(MateSpawner, OneCandidateAtATimeWhileThePlayerHasNoMate) {
    // The first frame is when the spawner reads the family and replaces the names and the limit
    // set above.
    Step(kDt);
    EXPECT_EQ(mate->skillData, data->skillData);
    EXPECT_EQ(mate->botNames, std::vector<std::string>{"Wolf"});
    EXPECT_EQ(mate->maxObjectCount, 1);
    Seconds(5.f);
    EXPECT_EQ(spawned.size(), 1u);

    // Walking away: the candidate goes back and a new one comes near the player.
    player->SetPosition(Vector3(120.f, 0.f, 0.f));
    // The first period finds the list full and only gives the old candidate back, now at least 90
    // m away against a limit of 60; the second places the new one.
    Seconds(2.f);
    EXPECT_EQ(spawned.size(), 2u);
    EXPECT_LE(Horizontal(spawned[1]->transform()->position(), player->position()), 30.f + 1e-3f);
}

TEST_F(MateSpawner, MakingAFamilyStopsTheCandidatesAtOnce) {
    Step(kDt);
    // No frame passes before the checks, so the spawner must react to the change of the list
    // itself.
    AddConsort();
    EXPECT_TRUE(mate->botNames.empty());
    EXPECT_EQ(mate->maxObjectCount, 0);
    Seconds(4.f);
    EXPECT_TRUE(spawned.empty());

    data->skillData->characters->Remove(consort);  // the mate is gone again
    EXPECT_EQ(mate->maxObjectCount, 1);
    Seconds(1.f);
    EXPECT_EQ(spawned.size(), 1u);
}

TEST_F(MateSpawner, TheFamilyIsPlacedOnRequest) {
    Step(kDt);
    AddConsort();
    // With a mate in the family the limit is 0, yet a direct request is still served, at the exact
    // point given and without a search for ground.
    GameObject* m = mate->Spawn(Vector3(4.f, 0.f, 2.f), "Wolf");
    ASSERT_NE(m, nullptr);
    Bot* mateBot = m->GetComponent<Bot>();
    EXPECT_EQ(m->transform()->position(), Vector3(4.f, 0.f, 2.f));
    EXPECT_EQ(mateBot->spawner.get(), mate);
    ASSERT_EQ(mate->spawnedObjects.size(), 1u);

    GameObject* baby = mate->SpawnBaby(Vector3(5.f, 0.f, 2.f), "Berry");
    ASSERT_NE(baby, nullptr);
    EXPECT_EQ(baby->GetComponent<Bot>()->spawner.get(), mate);
    EXPECT_EQ(mate->spawnedObjects.size(), 1u);  // babies are not listed

    // Unlike ReturnInPull, this only takes the bot off the list and does not release it to the
    // pool.
    mate->RemoveFromSpawner(mateBot);  // the candidate became the mate
    EXPECT_TRUE(mate->spawnedObjects.empty());
    EXPECT_TRUE(m->activeSelf());  // and stays in the world

    EXPECT_EQ(mate->Spawn(Vector3(0.f), "Nothing"), nullptr);  // an unknown template
    EXPECT_EQ(mate->Spawn(Vector3(0.f), "Stone"), nullptr);    // no Bot on it
}

TEST_F(MateSpawner, SwitchedOffItStopsFollowingTheFamily) {
    Step(kDt);
    mate->SetEnabled(false);
    AddConsort();
    // The limit still has its old value, since a disabled spawner does not hear about changes in
    // the family.
    EXPECT_EQ(mate->maxObjectCount, 1);
    mate->SetEnabled(true);  // catches up with the family it missed
    EXPECT_EQ(mate->maxObjectCount, 0);
}

}  // namespace
