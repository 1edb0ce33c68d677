// The interface's per-frame cost: laying out and drawing a busy 500-widget screen into Dear
// ImGui draw lists (target: under 0.5 ms), and one pointer raycast.
#include <benchmark/benchmark.h>
#include <imgui.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// 50 rows of 10 graphics under a column layout: rounded icons, labels in two scripts, buttons
// with captions and filled bars, each row laid out by a row layout. 500 graphics.
int BuildScreen() {
    GameObject* canvas = DefaultControls::CreateCanvas("Bench");
    GameObject* column = DefaultControls::CreateUIObject("Column", canvas->transform());
    column->GetComponent<RectTransform>()->Stretch();
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->childControlHeight = true;
    v->spacing = 1.f;
    int graphics = 0;
    for (int r = 0; r < 50; ++r) {
        GameObject* row = DefaultControls::CreateUIObject("Row", column->transform());
        auto* h = row->AddComponent<HorizontalLayoutGroup>();
        h->spacing = 4.f;
        h->childControlWidth = true;
        for (int k = 0; k < 2; ++k) {
            DefaultControls::CreateImage(row->transform(), "Icon", {12, 12}, {0.9f, 0.5f, 0.2f, 1.f})
                ->cornerRadius = 4.f;
            DefaultControls::CreateText(row->transform(), "Label",
                                        k ? "Лиса " + std::to_string(r) : "Fox " + std::to_string(r), 10);
            DefaultControls::CreateButton(row->transform(), "Buy", "Buy", {60, 12});  // image + caption
            Image* bar =
                DefaultControls::CreateImage(row->transform(), "Bar", {60, 12}, {0.8f, 0.2f, 0.2f, 1.f});
            bar->type = Image::Type::Filled;
            bar->fillMethod = Image::FillMethod::Horizontal;
            bar->fillAmount = 0.3f + 0.01f * r;
            graphics += 5;
        }
    }
    return graphics;
}

struct Screen {
    Screen() {
        Debug::SetQuiet(true);
        UISystem::Get().SetScreenSize({1280, 720});
        graphics = BuildScreen();
        engine.Step(1.f / 60.f);
        UISystem::Get().BuildDrawData();  // bakes the font atlas outside the timing
    }
    Engine engine;
    int graphics = 0;
};

void BM_BuildDrawData(benchmark::State& state) {
    Screen screen;
    UISystem& ui = UISystem::Get();
    int vertices = 0;
    for (auto _ : state) {
        const ImDrawData& d = ui.BuildDrawData();
        vertices = d.TotalVtxCount;
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["graphics"] = ui.lastDrawnGraphics();
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_BuildDrawData)->Unit(benchmark::kMicrosecond);

void BM_LayoutPass(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) UISystem::Get().UpdateLayout();
    state.counters["graphics"] = screen.graphics;
}
BENCHMARK(BM_LayoutPass)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) benchmark::DoNotOptimize(EventSystem::current().RaycastTop({640, 360}));
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace
