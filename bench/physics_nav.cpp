// A populated open-world scene: 600 × 600 m terrain, 200 navmesh agents wandering like bots,
// 200 rigid bodies (some resting, some tumbling), 50 trigger volumes. Measures one frame with
// one physics step, the physics step alone, the agents' update alone, and the navmesh build.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

using namespace engine;

namespace {

constexpr float kSize = 600.f;
constexpr int kSamples = 301;  // 2 m apart
constexpr float kDt = 0.02f;

float HillHeight(float x, float z) {
    return 4.f * std::sin(x * 0.02f) * std::cos(z * 0.015f) + 1.5f * std::sin(x * 0.07f + z * 0.05f);
}

TerrainCollider* MakeTerrain() {
    auto* go = GameObject::Create("Terrain");
    go->transform()->SetPosition(Vector3(-kSize / 2, 0.f, -kSize / 2));
    std::vector<float> h(kSamples * kSamples);
    const float step = kSize / (kSamples - 1);
    for (int z = 0; z < kSamples; ++z)
        for (int x = 0; x < kSamples; ++x) h[z * kSamples + x] = HillHeight(x * step, z * step);
    auto* t = go->AddComponent<TerrainCollider>();
    t->SetHeights(kSamples, kSamples, Vector2(step), std::move(h));
    return t;
}

// Wanders like a hostile bot: a new spot within 20 m whenever less than 4 m are left.
class Wanderer : public Behaviour {
public:
    void Update() override {
        NavMeshAgent* a = agent.get();
        if (!a || !a->isOnNavMesh() || a->pathPending() || (a->hasPath() && a->remainingDistance() >= 4.f))
            return;
        Vector3 p = transform()->position();
        Vector2 r = Random::insideUnitCircle() * 20.f;
        NavMeshHit hit;
        if (NavMesh::SamplePosition(p + Vector3(r.x, 0.f, r.y), hit, 20.f)) a->SetDestination(hit.position);
    }
    Ref<NavMeshAgent> agent;
};

// Keeps the bodies busy: every frame five of them get kicked into the air, so about a quarter
// of them are always tumbling instead of asleep.
class Agitator : public Behaviour {
public:
    void Update() override {
        for (int i = 0; i < 5; ++i) {
            Rigidbody* rb = bodies[Random::Range(0, static_cast<int>(bodies.size()))].get();
            if (rb)
                rb->AddForce(Vector3(Random::Range(-3.f, 3.f), 4.f, Random::Range(-3.f, 3.f)),
                             ForceMode::VelocityChange);
        }
    }
    std::vector<Ref<Rigidbody>> bodies;
};

struct Scene {
    std::unique_ptr<Engine> engine;
    TerrainCollider* terrain = nullptr;
    NavMeshBuildReport report;

    explicit Scene(int volumes = 50) {
        Debug::SetQuiet(true);
        engine = std::make_unique<Engine>();
        Random::InitState(7);
        terrain = MakeTerrain();
        // Rocks and logs the mesh must go around.
        for (int i = 0; i < 60; ++i) {
            Vector3 p(Random::Range(-250.f, 250.f), 0.f, Random::Range(-250.f, 250.f));
            p.y = terrain->SampleHeight(p) + 1.f;
            auto* rock = GameObject::Create("Rock");
            rock->transform()->SetPosition(p);
            rock->transform()->SetEulerAngles(Vector3(0.f, Random::Range(0.f, 360.f), 0.f));
            rock->AddComponent<BoxCollider>()->size =
                Vector3(Random::Range(2.f, 6.f), 2.f, Random::Range(2.f, 6.f));
        }
        report = NavMesh::Build(NavMeshBuildSettings{}, NavMesh::CollectSources());

        // Agents gather in a 200 m square so they meet each other and the volumes.
        for (int i = 0; i < 200; ++i) {
            Vector3 p(Random::Range(-100.f, 100.f), 0.f, Random::Range(-100.f, 100.f));
            p.y = terrain->SampleHeight(p);
            auto* bot = GameObject::Create("Bot");
            bot->transform()->SetPosition(p);
            auto* capsule = bot->AddComponent<CapsuleCollider>();
            capsule->center = Vector3(0.f, 1.f, 0.f);
            auto* agent = bot->AddComponent<NavMeshAgent>();
            bot->AddComponent<Wanderer>()->agent = agent;
        }
        auto* agitator = GameObject::Create("Agitator")->AddComponent<Agitator>();
        // Bodies: half dropped from a height, half pushed along the ground.
        for (int i = 0; i < 200; ++i) {
            Vector3 p(Random::Range(-100.f, 100.f), 0.f, Random::Range(-100.f, 100.f));
            p.y = terrain->SampleHeight(p) + (i % 2 ? 8.f : 0.6f);
            auto* prop = GameObject::Create("Prop");
            prop->transform()->SetPosition(p);
            if (i % 3)
                prop->AddComponent<BoxCollider>()->size = Vector3(1.f);
            else
                prop->AddComponent<SphereCollider>()->radius = 0.5f;
            auto* rb = prop->AddComponent<Rigidbody>();
            rb->SetMass(Random::Range(1.f, 20.f));
            if (i % 2 == 0) rb->SetVelocity(Vector3(Random::Range(-3.f, 3.f), 0.f, Random::Range(-3.f, 3.f)));
            agitator->bodies.emplace_back(rb);
        }
        for (int i = 0; i < volumes; ++i) {
            Vector3 p(Random::Range(-100.f, 100.f), 0.f, Random::Range(-100.f, 100.f));
            p.y = terrain->SampleHeight(p) + 1.f;
            auto* volume = GameObject::Create("Volume");
            volume->transform()->SetPosition(p);
            auto* box = volume->AddComponent<BoxCollider>();
            box->size = Vector3(6.f, 3.f, 6.f);
            box->isTrigger = true;
        }
        engine->StepFrames(250, kDt);  // five seconds: paths found, dropped bodies landed
    }
    ~Scene() { Debug::SetQuiet(false); }
};

void BM_NavMeshBuild600(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine e;
    TerrainCollider* t = MakeTerrain();
    (void)t;
    auto sources = NavMesh::CollectSources();
    NavMeshBuildReport r;
    for (auto _ : state) {
        r = NavMesh::Build(NavMeshBuildSettings{}, sources);
        benchmark::DoNotOptimize(r.polygons);
    }
    state.counters["tiles"] = r.tiles;
    state.counters["polygons"] = r.polygons;
    Debug::SetQuiet(false);
}
BENCHMARK(BM_NavMeshBuild600)->Unit(benchmark::kMillisecond)->Iterations(3);

// A whole frame at dt = fixedDeltaTime: one physics step, trigger dispatch, Update, agents.
void BM_SceneFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.engine->Step(kDt);
    auto& phys = scene.engine->GetSubsystem<PhysicsWorld>();
    state.counters["colliders"] = phys.colliderCount();
    state.counters["bodies"] = phys.bodyCount();
    state.counters["triggerPairs"] = phys.triggerPairCount();
    state.counters["agentsOnMesh"] = scene.engine->GetSubsystem<NavMeshSystem>().agentsOnMesh();
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The physics step alone (sync, simulate, write back, trigger overlaps and dispatch).
void BM_PhysicsStep(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    auto& phys = scene.engine->GetSubsystem<PhysicsWorld>();
    auto* agitator = FindObjectOfType<Agitator>();
    for (auto _ : state) {
        agitator->Update();
        phys.OnPhysicsStep(kDt);
        phys.OnAfterPhysicsStep();
    }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMillisecond)->MinTime(3.0)->Arg(50)->Arg(0);

// The 200 agents alone: picking destinations and the crowd update.
void BM_AgentsUpdate(benchmark::State& state) {
    Scene scene;
    auto& nav = scene.engine->GetSubsystem<NavMeshSystem>();
    auto wanderers = FindObjectsOfType<Wanderer>();
    for (auto _ : state) {
        for (Wanderer* w : wanderers) w->Update();
        nav.OnAfterUpdate(kDt, kDt);
    }
}
BENCHMARK(BM_AgentsUpdate)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
