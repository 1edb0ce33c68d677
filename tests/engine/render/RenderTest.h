#pragma once
// A headless engine with a clean render state: cameras cull, nothing is drawn.
#include "EngineTest.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace rendertest {

class RenderTest : public enginetest::EngineTest {
protected:
    RenderTest() {
        engine::RenderSettings::Reset();
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
    }
    ~RenderTest() override { engine::RenderSettings::Reset(); }

    engine::RenderSystem& render() { return engine_.GetSubsystem<engine::RenderSystem>(); }

    // A camera at pos looking along +Z.
    engine::Camera* MakeCamera(const engine::Vector3& pos = engine::Vector3(0.f),
                               const std::string& tag = "MainCamera") {
        auto* go = engine::GameObject::Create("Camera");
        go->tag = tag;
        go->transform()->SetPosition(pos);
        return go->AddComponent<engine::Camera>();
    }
    // A unit cube drawn with the default material.
    engine::MeshRenderer* MakeCube(const engine::Vector3& pos, int layer = 0,
                                   const std::string& name = "Cube") {
        auto* go = engine::GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::MeshFilter>(engine::ProceduralMeshes::Box());
        return go->AddComponent<engine::MeshRenderer>();
    }
};

}  // namespace rendertest
