// Per-frame cost of the engine's dispatcher: Update over many components, resuming many waiting
// routines, and finding a component by its type in a full scene.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

class Spinner : public Behaviour {
public:
    float angle = 0.f;
    void Update() override { angle += Time::deltaTime; }
};

class Ticker : public Behaviour {
public:
    int ticks = 0;
    Routine Run() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
};

void BM_UpdateComponents(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("s")->AddComponent<Spinner>();
    Time::fixedDeltaTime = 0.f;  // no physics steps: measure Update alone
    engine.Step(0.016f);
    for (auto _ : state) engine.Step(0.016f);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_component"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ResumeRoutines(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine engine;
    const int n = static_cast<int>(state.range(0));
    // The routines' owners do nothing per frame, so the frame cost is the routine resumes.
    auto* owner = GameObject::Create("owner");
    for (int i = 0; i < n; ++i) {
        auto* t = owner->AddComponent<Ticker>();
        t->StartCoroutine(t->Run());
    }
    Time::fixedDeltaTime = 0.f;
    engine.Step(0.016f);
    for (auto _ : state) engine.Step(0.016f);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_routine"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ResumeRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

class Marker : public Behaviour {};
class Rare : public Behaviour {};

// A scene of n objects with two components each; one object of a rare type, made last, so a
// search that walks every object meets it at the end.
void BuildSearchScene(int n) {
    for (int i = 0; i < n; ++i) {
        auto* go = GameObject::Create("s");
        go->AddComponent<Spinner>();
        go->AddComponent<Marker>();
    }
    GameObject::Create("rare")->AddComponent<Rare>();
}

void BM_FindObjectOfType(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine engine;
    BuildSearchScene(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(FindObjectOfType<Rare>());
}
BENCHMARK(BM_FindObjectOfType)->Arg(5000);

// Every Marker of the scene, the way a caller that lists all bots does.
void BM_FindObjectsOfType(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine engine;
    BuildSearchScene(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(FindObjectsOfType<Marker>().size());
}
BENCHMARK(BM_FindObjectsOfType)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
