// Costs of the renderer: building animals and coats, one frame of a crowd of 200 animals on the
// CPU (posing, culling, visibility), and the same frame drawn at 1280x720 when a display is
// there (run under xvfb-run -a -s "-screen 0 1280x720x24" for the software rasterizer).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/AnimalBuilder.h"
#include "engine/render/AnimalMesh.h"
#include "engine/render/AnimalPoser.h"
#include "engine/render/Camera.h"
#include "engine/render/Heightfield.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TerrainMesh.h"
#include "engine/render/Window.h"
#include "game/scenes/GameContent.h"

using namespace engine;

namespace {

constexpr int CROWD = 200;

// Hills, a lake, the sun and sky, and CROWD animals of every species walking in view.
void BuildCrowd() {
    // These settings are static and outlive the engine of an earlier benchmark, so each crowd
    // starts by clearing what the last one left.
    RenderSettings::Reset();
    // With 129 samples 3.125 apart the ground spans 128 * 3.125 = 400 units, from the corner at
    // -200 to +200 on both axes.
    Heightfield hf = Heightfield::FromNoise(
        129, 129, 3.125f, {.seed = 21, .baseHeight = 2.f, .amplitude = 8.f}, Vector3(-200.f, 0.f, -200.f));
    auto ground = std::make_shared<Material>("Standard");
    // Both sets are cut from the same heights with the same chunk size, because fine[i] and
    // coarse[i] are paired by index below and must cover the same ground.
    const auto fine = TerrainMesh::BuildChunks(hf, {}, 32, 1, 1.5f);
    const auto coarse = TerrainMesh::BuildChunks(hf, {}, 32, 2, 1.5f);
    for (std::size_t i = 0; i < fine.size(); ++i) {
        GameObject* chunk = GameObject::Create("Terrain");
        chunk->AddComponent<MeshFilter>(fine[i]);
        chunk->AddComponent<MeshRenderer>(ground)->lods.push_back({coarse[i], 110.f});
    }
    GameObject* water = GameObject::Create("Water");
    water->AddComponent<MeshFilter>(ProceduralMeshes::WaterSurface(110.f, 100.f, 2.5f));
    water->AddComponent<MeshRenderer>(std::make_shared<Material>("Water"));
    water->transform()->SetPosition({0.f, 0.5f, 40.f});
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({42.f, -35.f, 0.f});
    sun->AddComponent<Light>();
    RenderSettings::skybox = std::make_shared<Material>("Skybox");
    RenderSettings::fog = true;
    RenderSettings::fogDensity = 0.0042f;

    std::vector<GameObject*> templates;
    {
        // Only the templates are built while the scope is open; the copies that make up the crowd
        // are instantiated after it has closed.
        PrefabScope prefabs;
        for (const AnimalLooks& looks : Mossgrove::Scenes::WorldContent::Load()->bodies)
            templates.push_back(AnimalBuilder::Build(looks));
    }
    for (int i = 0; i < CROWD; ++i) {
        // The index wraps round the templates, so at least one body must have been loaded: the
        // remainder by zero is undefined.
        GameObject* a = Instantiate(templates[static_cast<std::size_t>(i) % templates.size()]);
        // Fixed multipliers scatter the crowd the same way on every run, which keeps timings
        // comparable. Animal 1 gets x = -55 + 110 * 0.37 = -14.3 and z = -60 + 95 * 0.61 = -2.05.
        // The pattern repeats after 100, so animal 100 shares the place of animal 0 but is turned
        // 4700 % 360 = 20 degrees.
        const float x = -55.f + 110.f * static_cast<float>((i * 37) % 100) / 100.f;
        const float z = -60.f + 95.f * static_cast<float>((i * 61) % 100) / 100.f;
        a->transform()->SetPosition({x, hf.SampleHeight(x, z), z});
        a->transform()->SetEulerAngles({0.f, static_cast<float>(i * 47 % 360), 0.f});
        a->GetComponent<AnimalPoser>()->pose.speed = 1.f + static_cast<float>(i % 3);
        a->GetComponentInChildren<SkinnedMeshRenderer>()->SetBlendShapeWeight(i % 14, 60.f);
    }
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* c = cam->AddComponent<Camera>();
    c->fieldOfView = 55.f;
    c->farClipPlane = 400.f;
    // The crowd lies between z = -60 and about 34, so from z = -95 all of it is ahead of the
    // camera and well inside the far plane.
    cam->transform()->SetPosition({0.f, 22.f, -95.f});
    cam->transform()->LookAt(Vector3(0.f, 0.f, -12.f));
}

void BM_BuildAnimalMeshes(benchmark::State& state) {
    const AnimalLooks fox;
    for (auto _ : state) benchmark::DoNotOptimize(AnimalMesh::Build(fox, AnimalDetail::Full));
}
BENCHMARK(BM_BuildAnimalMeshes)->Unit(benchmark::kMillisecond);

void BM_GenerateCoat(benchmark::State& state) {
    CoatDesc coat;
    coat.pattern = CoatPattern::Spots;  // the dearest pattern
    coat.patternScale = 0.7f;
    for (auto _ : state) benchmark::DoNotOptimize(SkinTexture::Generate(coat));
}
BENCHMARK(BM_GenerateCoat)->Unit(benchmark::kMillisecond);

// Everything a frame does on the CPU for the crowd, without drawing.
void BM_CrowdFrameHeadless(benchmark::State& state) {
    Debug::SetQuiet(true);
    Engine engine;
    BuildCrowd();
    // Ten untimed steps let first-frame work finish, so the loop measures a crowd already in
    // motion.
    engine.StepFrames(10, 1.f / 60.f);
    for (auto _ : state) engine.Step(1.f / 60.f);
    state.counters["visible"] = engine.GetSubsystem<RenderSystem>().stats().visibleRenderers;
    Debug::SetQuiet(false);
}
BENCHMARK(BM_CrowdFrameHeadless)->Unit(benchmark::kMillisecond);

// A drawn frame of the crowd at 1280x720, swap included.
void BM_CrowdFrameDrawn(benchmark::State& state) {
    Debug::SetQuiet(true);
    std::string why;
    // With vsync on, the swap could wait for the display and the timing would show its refresh
    // rate instead of the frame's cost.
    auto window = Window::Open({.width = 1280, .height = 720, .vsync = false, .hidden = true}, &why);
    if (!window) {
        state.SkipWithError(("no display (" + why + "); run under xvfb-run").c_str());
        return;
    }
    {
        // The engine lives in an inner scope so that it is destroyed while the window is still
        // open and before logging is switched back on.
        Engine engine;
        RenderSystem& rs = engine.GetSubsystem<RenderSystem>();
        if (!rs.AttachDevice(&why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        BuildCrowd();
        for (int i = 0; i < 10; ++i) {
            engine.Step(1.f / 60.f);
            window->SwapBuffers();
        }
        for (auto _ : state) {
            engine.Step(1.f / 60.f);
            window->SwapBuffers();
        }
        // A rate counter is divided by the elapsed time, which is wall time here because of
        // UseRealTime: 300 iterations in 3 seconds report 100.
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["triangles"] = rs.stats().triangles;
        state.counters["draws"] = rs.stats().drawCalls;
    }
    Debug::SetQuiet(false);
}
// Wall time is used because waiting for the driver or the swap does not count as CPU time of this
// thread.
BENCHMARK(BM_CrowdFrameDrawn)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
