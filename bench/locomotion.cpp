// Per-step cost of animals: the animator's state machine alone, and whole animals (ground ray,
// steering, body, animator) trotting in circles on a terrain.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/locomotion/AnimalAnimatorController.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"

using namespace engine;

namespace {

// Each iteration advances every animator by one 0.02 s step, so the item rate counts single
// animator steps. The parameter writes and name hashing are inside the timed loop and count
// towards the cost.
void BM_AnimatorAdvance(benchmark::State& state) {
    Debug::SetQuiet(true);
    auto controller = AnimalAnimatorController::Default();
    std::vector<Animator> animators(static_cast<size_t>(state.range(0)), Animator(controller));
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (Animator& a : animators) {
            a.SetFloat(Animator::StringToHash("Vertical"), 2.f);
            // Flips every 30 frames so that the state machine keeps meeting changed input: true
            // for frames 1 to 29, false for 30 to 59, true again from 60.
            a.SetBool(Animator::StringToHash("Stand"), (frame / 30) % 2 == 0);
            a.Advance(0.02f);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorAdvance)->Arg(100)->Arg(1000);

void BM_AnimalsTrotting(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine engine;
    auto* ground = GameObject::Create("Ground");
    // 101 samples 2 m apart span 200 m, so this offset centres the ground on the origin, under the
    // animals' grid.
    ground->transform()->SetPosition(Vector3(-100.f, 0.f, -100.f));
    std::vector<float> heights(101 * 101);
    for (int z = 0; z <= 100; ++z)
        for (int x = 0; x <= 100; ++x)
            heights[static_cast<size_t>(z * 101 + x)] = 0.5f * std::sin(0.2f * x) * std::cos(0.15f * z);
    ground->AddComponent<TerrainCollider>()->SetHeights(101, 101, Vector2(2.f), heights);
    const int n = static_cast<int>(state.range(0));
    std::vector<AnimalController*> animals;
    for (int i = 0; i < n; ++i) {
        auto* go = GameObject::Create("Animal");
        // Rows of 20, 4 m apart: animal 25 starts at x = -20, z = -36. The height of 1 clears the
        // hills, which rise to 0.5 at most.
        go->transform()->SetPosition(
            Vector3(static_cast<float>(i % 20) * 4.f - 40.f, 1.f, static_cast<float>(i / 20) * 4.f - 40.f));
        auto* c = go->AddComponent<CapsuleCollider>();
        c->center = Vector3(0.f, 0.5f, 0.f);
        c->radius = 0.3f;
        c->height = 1.f;
        go->AddComponent<Rigidbody>()->SetMass(20.f);
        go->AddComponent<Animator>(AnimalAnimatorController::Default())
            ->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);
        auto* a = go->AddComponent<AnimalController>();
        // Set once and never changed; the sideways part beside the forward one is what bends the
        // path.
        a->SetMovementAxis(Vector3(0.3f, 0.f, 1.f));
        animals.push_back(a);
    }
    // Untimed frames first, so that start-up work and the drop to the ground weigh less on the
    // measurement.
    engine.StepFrames(10, Time::fixedDeltaTime);
    for (auto _ : state) engine.Step(Time::fixedDeltaTime);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AnimalsTrotting)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
