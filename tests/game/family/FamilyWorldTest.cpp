// The family in the world: the mate candidate and the make-family button, the members placed
// beside the player at the start of a scene, following, fighting what the player bites, bites
// that never hurt them, coming back from far away, and babies that grow with their level.
#include <glm/gtx/norm.hpp>

#include "FamilyFixture.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/SceneManager.h"
#include "engine/locomotion/AnimalAIControl.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/creatures/AnimalBotCore.h"
#include "game/creatures/Bot.h"
#include "game/creatures/BotController.h"
#include "game/creatures/CatchUp.h"
#include "game/creatures/LevelDependentSpawner.h"
#include "game/family/Consort.h"
#include "game/family/ConsortFamily.h"
#include "game/family/FamilySpawner.h"
#include "game/family/SkillUpgrade.h"
#include "game/home/HomePrefabs.h"
#include "game/home/OnLevelTeleportBack.h"
#include "game/home/WhenPlayerEnterAsyncLevelLoad.h"
#include "game/player/Player.h"
#include "game/player/PlayerAttackTrigger.h"

using namespace engine;
using namespace Mossgrove;
using Family::ConsortFamily;
using Family::SkillUpgrade;

namespace {

float FlatDistance(const Vector3& a, const Vector3& b) {
    return glm::length(Vector3(a.x - b.x, 0.f, a.z - b.z));
}

class FamilyWorldTest : public FamilyFixture {
protected:
    ConsortFamily* MemberOf(const Record& r) const {
        for (auto* u : FindObjectsOfType<SkillUpgrade>())
            if (u->skills == r) return u->GetComponent<ConsortFamily>();
        return nullptr;
    }
    // Only the animals a test places.
    void QuietWorld() {
        for (auto* s : FindObjectsOfType<Game::BotController>()) s->gameObject()->SetActive(false);
        for (auto* b : FindObjectsOfType<Game::AnimalBotCore>()) b->gameObject()->SetActive(false);
    }
    Game::AnimalBotCore* Wolf(const Vector3& near) {
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition(near, hit, 5.f));
        GameObject* go = ObjectPool::Instance().Acquire("Wolf", hit.position, Quat::identity());
        go->GetComponent<NavMeshAgent>()->Warp(hit.position);
        return go->GetComponent<Game::AnimalBotCore>();
    }
    Vector3 At() const { return player->transform()->position(); }
};

TEST_F(FamilyWorldTest, TheCandidateMakesTheFamilyAndNoOtherCandidateComes) {
    auto* mates = FindObjectOfType<Game::LevelDependentSpawner>();
    ASSERT_NE(mates, nullptr);
    EXPECT_EQ(mates->maxObjectCount, 1);
    GameObject* go = mates->Spawn(At() + Vector3(6.f, 0.f, 0.f), Family::FamilySpawner::CONSORT);
    ASSERT_NE(go, nullptr);
    StepFrames(2);
    auto* candidate = go->GetComponent<Family::Consort>();
    ASSERT_NE(candidate, nullptr);
    EXPECT_TRUE(candidate->fx->activeSelf());
    Button* make = Controller()->makeFamily.get();
    EXPECT_FALSE(make->gameObject()->activeSelf());

    // Walk up to it: the button shows; press it.
    player->transform()->SetPosition(go->transform()->position() + Vector3(-1.5f, 0.3f, 0.f));
    StepFrames(10);
    ASSERT_TRUE(make->gameObject()->activeSelf());
    Click(make);
    StepFrames(3);
    EXPECT_FALSE(make->gameObject()->activeSelf());
    ASSERT_FALSE(Skills().HasNoCosort());
    const Record mate = Skills().GetCharsOfType(SkillData::CharType::Consort)[0];
    EXPECT_NE(mate->gender, Me()->gender);
    EXPECT_EQ(mates->maxObjectCount, 0);
    EXPECT_TRUE(mates->spawnedObjects.empty());
    EXPECT_EQ(go->GetComponent<Family::Consort>(), nullptr);
    EXPECT_EQ(go->GetComponent<Game::Bot>(), nullptr);
    EXPECT_EQ(MemberOf(mate), go->GetComponent<ConsortFamily>());
    ASSERT_NE(MemberOf(mate), nullptr);

    // A second family is refused without a message.
    EXPECT_EQ(Controller()->AddConsort(), nullptr);
    EXPECT_EQ(Skills().GetCharsOfType(SkillData::CharType::Consort).size(), 1u);
    Seconds(10.f);
    EXPECT_TRUE(mates->spawnedObjects.empty());
}

TEST_F(FamilyWorldTest, ASceneStartsWithTheFamilyBesideThePlayerAndBabiesSizedByLevel) {
    const Record mate = Add(SkillData::CharType::Consort, "Willow");
    const Record babies[] = {Add(SkillData::CharType::Baby, "Pip", 1),
                             Add(SkillData::CharType::Baby, "Moss", 3),
                             Add(SkillData::CharType::Baby, "Fern", 10)};
    Restart(1);
    ASSERT_NE(player, nullptr);
    const Vector3 start = At();
    ConsortFamily* m = MemberOf(mate);
    ASSERT_NE(m, nullptr);
    const Vector3 mp = m->transform()->position();
    EXPECT_NEAR(mp.x - start.x, 2.f, 0.05f);
    EXPECT_NEAR(mp.z - start.z, 0.f, 0.05f);
    const float scales[] = {0.5f, 0.7f, 1.f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(babies[i]->Name());
        ConsortFamily* b = MemberOf(babies[i]);
        ASSERT_NE(b, nullptr);
        const Vector3 p = b->transform()->position();
        EXPECT_GE(start.x - p.x, 1.f - 0.05f);
        EXPECT_LE(start.x - p.x, 4.f + 0.05f);
        EXPECT_NEAR(p.z - start.z, 0.f, 0.05f);
        EXPECT_NEAR(b->transform()->localScale().x, scales[i], 1e-5f);
        EXPECT_EQ(b->GetComponent<Game::Bot>(), nullptr);
    }
    for (int level : {2, 5, 6, 7})
        EXPECT_NEAR(SkillUpgrade::BabyScale(level), std::min(1.f, 0.5f + 0.1f * (level - 1)), 1e-5f);

    // A baby grows as it gains a level.
    babies[0]->AddXp(100);
    EXPECT_NEAR(MemberOf(babies[0])->transform()->localScale().x, 0.6f, 1e-5f);

    // They follow the player across the meadow.
    StepFrames(30);
    const Vector3 ahead = [&] {
        Vector3 f = player->transform()->forward();
        f.y = 0.f;
        return glm::normalize(f);
    }();
    Vector3 to = At() + ahead * 25.f;
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(to, hit, 10.f));
    player->transform()->SetPosition(hit.position + Vector3(0.f, 0.2f, 0.f));
    Seconds(12.f);
    for (const Record& r : {mate, babies[0], babies[1], babies[2]})
        EXPECT_LT(FlatDistance(MemberOf(r)->transform()->position(), At()), 6.f) << r->Name();
}

TEST_F(FamilyWorldTest, MembersFightWhatThePlayerBitesAndBitesNeverHurtThem) {
    const Record mate = Add(SkillData::CharType::Consort, "Willow");
    const Record baby = Add(SkillData::CharType::Baby, "Pip", 6);
    Restart(5);
    QuietWorld();
    Game::AnimalBotCore* wolf = Wolf(At() + Vector3(0.f, 0.f, 8.f));
    ASSERT_NE(wolf, nullptr);
    wolf->SetMaxHealth(1000.f);
    wolf->SetCurrHealth(1000.f);
    wolf->enemy.Reset(player);
    StepFrames(2);

    // The player's jaws close on the wolf.
    game->playerAttackTrigger1->EnemyAttacked.Invoke(static_cast<Game::IDamagable*>(wolf));
    for (const Record& r : {mate, baby}) EXPECT_EQ(MemberOf(r)->currentState, ConsortFamily::State::Attack);
    std::vector<float> hits;
    wolf->HealthChanged.Add([&] { hits.push_back(wolf->CurrHealth()); });
    Seconds(12.f);
    ASSERT_GE(hits.size(), 8u);
    for (const Record& r : {mate, baby})
        EXPECT_LT(FlatDistance(MemberOf(r)->transform()->position(), wolf->transform()->position()), 3.8f);
    // Two members, one hit a second each (the player is not biting).
    EXPECT_LE(hits.size(), 25u);

    // Bites never lower their health, however hard.
    const float before = MemberOf(mate)->health;
    MemberOf(mate)->GetHit(wolf, 500.f);
    EXPECT_FLOAT_EQ(MemberOf(mate)->health, before);
    EXPECT_FALSE(MemberOf(mate)->IsDead());

    // The player's bite on a member is no reason to turn on it.
    game->playerAttackTrigger2->EnemyAttacked.Invoke(static_cast<Game::IDamagable*>(MemberOf(baby)));
    EXPECT_NE(MemberOf(mate)->enemy.get(), static_cast<Game::IDamagable*>(MemberOf(baby)));

    // The wolf dies: they follow the player again.
    wolf->GetHit(player, 5000.f);
    Seconds(1.5f);
    for (const Record& r : {mate, baby}) EXPECT_EQ(MemberOf(r)->currentState, ConsortFamily::State::Follow);
}

TEST_F(FamilyWorldTest, LeftFarBehindTheyComeBackBehindThePlayerWithinTenSeconds) {
    const Record mate = Add(SkillData::CharType::Consort, "Willow");
    const Record baby = Add(SkillData::CharType::Baby, "Pip", 2);
    Restart(5);
    QuietWorld();
    // They stand still, so only the far check can bring them; they are taken away, not the player
    // (a player teleported from beside them takes them along at once).
    for (const Record& r : {mate, baby}) MemberOf(r)->GetComponent<AnimalAIControl>()->SetEnabled(false);
    // Somewhere walkable a little over 120 units away, whatever the world's shape there.
    const Vector3 start = At();
    bool placed = false;
    for (int i = 0; i < 16 && !placed; ++i) {
        const float a = static_cast<float>(i) * 0.3927f;
        NavMeshHit hit;
        if (!NavMesh::SamplePosition(start + Vector3(std::cos(a), 0.f, std::sin(a)) * 126.f, hit, 4.f))
            continue;
        if (glm::length(Vector3(hit.position.x - start.x, 0.f, hit.position.z - start.z)) < 123.f) continue;
        for (const Record& r : {mate, baby}) {
            MemberOf(r)->transform()->SetPosition(hit.position + Vector3(0.f, 0.2f, 0.f));
            MemberOf(r)->GetComponent<NavMeshAgent>()->Warp(hit.position + Vector3(0.f, 0.2f, 0.f));
        }
        placed = true;
    }
    ASSERT_TRUE(placed);
    for (const Record& r : {mate, baby})
        ASSERT_GT(glm::length(MemberOf(r)->transform()->position() - At()), 121.f);
    Seconds(10.5f);
    const Vector3 behind = At() - player->transform()->forward() * 4.f;
    for (const Record& r : {mate, baby}) {
        SCOPED_TRACE(r->Name());
        const Vector3 p = MemberOf(r)->transform()->position();
        EXPECT_LT(FlatDistance(p, behind), 0.5f);
        EXPECT_FALSE(MemberOf(r)->GetComponent<AnimalController>()->SwimKostil);
    }
}

TEST_F(FamilyWorldTest, TheyComeIntoTheDenWithThePlayerAndOutAgainOntoGround) {
    const Record mate = Add(SkillData::CharType::Consort, "Willow");
    const Record baby = Add(SkillData::CharType::Baby, "Pip", 2);
    Restart(5);
    QuietWorld();
    auto* door = FindObjectOfType<Data::Home::WhenPlayerEnterAsyncLevelLoad>();
    ASSERT_NE(door, nullptr);
    auto near = [&](const Record& r, float within) {
        return FlatDistance(MemberOf(r)->transform()->position(), At()) < within;
    };
    auto onGround = [&](const Record& r) {
        Transform* t = MemberOf(r)->transform();
        return Game::CatchUp::GroundUnder(t->position() + Vector3(0.f, 0.5f, 0.f), 3.f, t);
    };
    // Beside the player at the den's mouth, then in.
    const Vector3 mouth = door->transform()->position();
    for (const Record& r : {mate, baby}) {
        MemberOf(r)->transform()->SetPosition(mouth + Vector3(2.f, 0.5f, 0.f));
        MemberOf(r)->GetComponent<NavMeshAgent>()->Warp(mouth + Vector3(2.f, 0.5f, 0.f));
    }
    player->transform()->SetPosition(mouth + Vector3(0.f, 0.05f, 0.f));
    Seconds(1.f);
    ASSERT_NE(SceneManager::GetSceneByName(Data::Home::HomePrefabs::SCENE), nullptr);
    ASSERT_LT(FlatDistance(At(), Data::Home::HomePrefabs::ORIGIN), 20.f);
    for (const Record& r : {mate, baby}) {
        SCOPED_TRACE(r->Name());
        EXPECT_TRUE(near(r, 8.f)) << "came in with the player";
        EXPECT_TRUE(onGround(r));
    }

    // However they got in (the far check brings them too), inside they stand by the player.
    for (const Record& r : {mate, baby}) {
        MemberOf(r)->transform()->SetPosition(At() + Vector3(1.5f, 0.5f, 0.f));
        MemberOf(r)->GetComponent<NavMeshAgent>()->Warp(At() + Vector3(1.5f, 0.5f, 0.f));
    }
    Seconds(0.5f);

    // Out through the gap in the wall: the den unloads, and they are outside with the player.
    auto* exit = FindObjectOfType<Data::Home::OnLevelTeleportBack>();
    ASSERT_NE(exit, nullptr);
    player->transform()->SetPosition(exit->transform()->position() - Vector3(0.f, 1.2f, 0.f));
    Seconds(0.5f);
    ASSERT_EQ(SceneManager::GetSceneByName(Data::Home::HomePrefabs::SCENE), nullptr);
    ASSERT_LT(FlatDistance(At(), mouth), 2.f);
    Seconds(1.5f);
    for (const Record& r : {mate, baby}) {
        SCOPED_TRACE(r->Name());
        EXPECT_TRUE(near(r, 8.f)) << "came out with the player";
        EXPECT_TRUE(onGround(r));
    }
}

TEST_F(FamilyWorldTest, OneLeftOverNothingComesBackToThePlayer) {
    const Record mate = Add(SkillData::CharType::Consort, "Willow");
    Restart(5);
    QuietWorld();
    ConsortFamily* m = MemberOf(mate);
    m->GetComponent<AnimalAIControl>()->SetEnabled(false);
    // Out past the world's edge, where no ground is under it; a second is well inside the ten
    // the far check waits.
    const Vector3 nowhere = At() + Vector3(0.f, 80.f, 0.f) + Vector3(0.f, 0.f, 1.f) * 2000.f;
    ASSERT_FALSE(Game::CatchUp::GroundUnder(nowhere, Game::CatchUp::FALL, nullptr));
    m->transform()->SetPosition(nowhere);
    Seconds(1.f);
    EXPECT_LT(FlatDistance(m->transform()->position(), At()), 8.f);
}

}  // namespace
