// Animal bots of the three kinds (100 to 3000, on the same 60 m area) around a moving player on a 400 m
// terrain with its navigation mesh: hostile ones chase and bite, hurt cowards flee, peaceful ones wander
// (half of them already hurt and biting). Measures a whole frame (one physics step, triggers, bot updates,
// timers, animators, agents, routines) and the bots' own per-frame decisions alone; and the same frame
// with the player's family (a mate and four babies) following it through the fight and going for each
// wolf the player bites.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TerrainCollider.h"
#include "game/creatures/AnimalBot.h"
#include "game/creatures/AnimalBotCoward.h"
#include "game/creatures/AnimalBotPeasful.h"
#include "game/creatures/BotController.h"
#include "game/creatures/BotPrefab.h"
#include "game/creatures/LevelDependentSpawner.h"
#include "game/data/GameData.h"
#include "game/family/ConsortFamily.h"
#include "game/family/FamilyPrefabs.h"
#include "game/family/FamilySpawner.h"
#include "game/flow/GameState.h"
#include "game/flow/popup/PopupController.h"
#include "game/flow/popup/PopupTemplates.h"
#include "game/player/Player.h"
#include "game/player/PlayerAttackTrigger.h"
#include "game/player/PlayerSetup.h"
#include "game/skills/SkillData.h"
#include "game/sound/SoundController.h"

using namespace engine;
using namespace Mossgrove::Game;

namespace {

constexpr float kSize = 400.f;
constexpr int kSamples = 201;  // 2 m apart
constexpr float kDt = 0.02f;   // one physics step per frame

float HillHeight(float x, float z) {
    return 3.f * std::sin(x * 0.02f) * std::cos(z * 0.015f) + 1.f * std::sin(x * 0.07f + z * 0.05f);
}

// Walks the player round a 35 m circle at 5 m/s, through the bots.
class Walker : public Behaviour {
public:
    void Update() override {
        angle += 3.f / 35.f * Time::deltaTime;
        Vector3 p(35.f * std::cos(angle), 0.f, 35.f * std::sin(angle));
        p.y = terrain->SampleHeight(p);
        transform()->SetPosition(p);
    }
    float angle = 0.f;
    TerrainCollider* terrain = nullptr;
};

// Once a second the player's jaws close on the nearest live wolf, as when it fights its way round.
class Biter : public Behaviour {
public:
    void Update() override {
        since += Time::deltaTime;
        if (since < 1.f || !trigger) return;
        since = 0.f;
        AnimalBotCore* nearest = nullptr;
        float best = 1e9f;
        for (AnimalBotCore* b : *bots) {
            if (b->Dead() || !dynamic_cast<AnimalBot*>(b)) continue;
            const float d = glm::length(b->transform()->position() - transform()->position());
            if (d < best) {
                best = d;
                nearest = b;
            }
        }
        if (nearest) trigger->EnemyAttacked.Invoke(static_cast<IDamagable*>(nearest));
    }
    float since = 0.f;
    PlayerAttackTrigger* trigger = nullptr;
    const std::vector<AnimalBotCore*>* bots = nullptr;
};

struct World {
    std::unique_ptr<Engine> engine;
    std::vector<AnimalBotCore*> bots;
    std::vector<Mossgrove::Family::ConsortFamily*> family;

    explicit World(int count, bool withFamily = false) {
        Debug::SetQuiet(true);
        engine = std::make_unique<Engine>();
        Random::InitState(7);
        Mossgrove::Sound::SoundController::Create("Sound", 8, ClipLibrary::Synthesized());
        auto* registry = GameObject::Create("Registry")->AddComponent<Mossgrove::Data::GameData>();
        using Mossgrove::Skills::SkillData;
        registry->skillData = std::make_shared<SkillData>();
        registry->skillData->characters->Add(std::make_shared<Mossgrove::Skills::CharacterSkills>(
            "Fox", SkillData::CharType::Player, SkillData::Gender::Male));
        if (withFamily) {
            registry->skillData->characters->Add(std::make_shared<Mossgrove::Skills::CharacterSkills>(
                "Vixen", SkillData::CharType::Consort, SkillData::Gender::Female));
            for (int i = 0; i < 4; ++i)
                registry->skillData->characters->Add(std::make_shared<Mossgrove::Skills::CharacterSkills>(
                    "Cub" + std::to_string(i), SkillData::CharType::Baby, SkillData::Gender::Male));
        }

        auto* ground = GameObject::Create("Terrain");
        ground->transform()->SetPosition(Vector3(-kSize / 2, 0.f, -kSize / 2));
        std::vector<float> h(kSamples * kSamples);
        const float step = kSize / (kSamples - 1);
        for (int z = 0; z < kSamples; ++z)
            for (int x = 0; x < kSamples; ++x) h[z * kSamples + x] = HillHeight(x * step, z * step);
        auto* terrain = ground->AddComponent<TerrainCollider>();
        terrain->SetHeights(kSamples, kSamples, Vector2(step), std::move(h));
        NavMesh::Build(NavMeshBuildSettings{}, NavMesh::CollectSources());

        RegisterPopupTemplates();
        auto* popups = GameObject::Create("Popups")->AddComponent<PopupController>();

        auto* p = GameObject::Create("Fox");
        p->tag = "Player";
        p->transform()->SetPosition(Vector3(35.f, terrain->SampleHeight(Vector3(35.f, 0.f, 0.f)), 0.f));
        auto* capsule = p->AddComponent<CapsuleCollider>();
        capsule->center = Vector3(0.f, 0.5f, 0.f);
        capsule->radius = 0.3f;
        capsule->height = 1.f;
        p->AddComponent<AnimalController>()->life = 1e9f;
        Player* player = nullptr;
        PlayerAttackTrigger* bite = nullptr;
        if (withFamily) {
            const PlayerParts parts = SetupPlayer(p);
            player = parts.player;
            bite = parts.attackTriggers[0];
        } else {
            player = p->AddComponent<Player>();
        }
        p->AddComponent<Walker>()->terrain = terrain;

        auto* state = GameObject::Create("GameState")->AddComponent<GameState>();
        state->player = player;
        if (bite) state->playerAttackTrigger1 = bite;
        auto* spawner = GameObject::Create("Bots")->AddComponent<BotController>();
        spawner->maxObjectCount = 0;
        spawner->popup = popups;

        const BotKind kinds[] = {BotKind::Hostile, BotKind::Coward, BotKind::Peaceful};
        const char* names[] = {"Wolf", "Hare", "Deer"};
        for (int k = 0; k < 3; ++k) {
            BotPrefabDesc d;
            d.name = names[k];
            d.kind = kinds[k];
            d.damage = 0.5f;
            d.attackRangeDist = k == 1 ? 15.f : 2.f;  // the cowards flee from 15 m
            PrefabScope scope;
            ObjectPool::Instance().Register(d.name, BuildBotPrefab(d));
        }
        for (int i = 0; i < count; ++i) {
            const Vector2 r = Random::insideUnitCircle() * 60.f;
            Vector3 at(r.x, 0.f, r.y);
            at.y = terrain->SampleHeight(at);
            GameObject* go = ObjectPool::Instance().Acquire(names[i % 3], at, Quat::identity());
            go->GetComponent<NavMeshAgent>()->Warp(at);
            auto* bot = go->GetComponent<AnimalBotCore>();
            bot->spawner.Reset(spawner);
            bots.push_back(bot);
        }
        if (withFamily) {
            Mossgrove::Family::FamilyPrefabs::RegisterTemplates({});
            auto* mates = GameObject::Create("Mates")->AddComponent<LevelDependentSpawner>();
            mates->consortName = Mossgrove::Family::FamilySpawner::CONSORT;
            GameObject::Create("Family")->AddComponent<Mossgrove::Family::FamilySpawner>()->spawner = mates;
            auto* biter = p->AddComponent<Biter>();
            biter->trigger = bite;
            biter->bots = &bots;
        }
        engine->Step(kDt);  // first frames: Start
        if (withFamily) family = FindObjectsOfType<Mossgrove::Family::ConsortFamily>();
        // Hurt every coward and half the peaceful bots, so they flee and bite.
        for (int i = 0; i < count; ++i)
            if (i % 3 == 1 || (i % 3 == 2 && i % 2 == 0)) bots[static_cast<size_t>(i)]->GetHit(player, 0.f);
        engine->StepFrames(250, kDt);  // five seconds: paths found, chases under way
    }
    ~World() { Debug::SetQuiet(false); }

    void Count(benchmark::State& state) {
        int chasing = 0, fleeing = 0;
        for (AnimalBotCore* b : bots) {
            if (auto* h = dynamic_cast<AnimalBotBiter*>(b)) {
                chasing += h->currentState == AnimalBotBiter::State::Pursue ||
                           h->currentState == AnimalBotBiter::State::Attacking;
            } else if (auto* c = dynamic_cast<AnimalBotCoward*>(b)) {
                fleeing += c->currentState == AnimalBotCoward::State::RunningAway;
            }
        }
        state.counters["bots"] = static_cast<double>(bots.size());
        state.counters["chasing"] = chasing;
        state.counters["fleeing"] = fleeing;
        state.counters["agentsOnMesh"] = engine->GetSubsystem<NavMeshSystem>().agentsOnMesh();
        state.counters["triggerPairs"] = engine->GetSubsystem<PhysicsWorld>().triggerPairCount();
        if (family.empty()) return;
        int fighting = 0;
        for (auto* m : family) fighting += m->currentState == Mossgrove::Family::ConsortFamily::State::Attack;
        state.counters["family"] = static_cast<double>(family.size());
        state.counters["familyFighting"] = fighting;
    }
};

// One whole frame of the scene.
void BM_BotsFrame(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    for (auto _ : state) world.engine->Step(kDt);
    world.Count(state);
}
BENCHMARK(BM_BotsFrame)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// The same frame with the family beside the player, joining its fights.
void BM_FamilyInFight(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)), true);
    for (auto _ : state) world.engine->Step(kDt);
    world.Count(state);
}
BENCHMARK(BM_FamilyInFight)->Arg(300)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The bots' own decisions and state entries alone (their Update), without the engine around them (far
// ones think only in the frames their bodies step in, as in the game).
void BM_BotsDecisions(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (AnimalBotCore* b : world.bots) b->Update();
    world.Count(state);
}
BENCHMARK(BM_BotsDecisions)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
