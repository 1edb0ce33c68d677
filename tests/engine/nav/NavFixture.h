#pragma once
// A flat 40 m field from (-20, 0, -20) to (20, 0, 20) with a wall across its middle
// (x = 0, z from -12 to 12, 2 m thick, 3 m high), navigation mesh built from the scene.
#include "EngineTest.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace enginetest {

class NavTest : public EngineTest {
protected:
    static constexpr float kDt = 0.02f;

    void BuildField(bool withWall = true) {
        auto* ground = engine::GameObject::Create("Ground");
        ground->transform()->SetPosition(engine::Vector3(-20.f, 0.f, -20.f));
        ground->AddComponent<engine::TerrainCollider>()->SetHeights(41, 41, engine::Vector2(1.f),
                                                                    std::vector<float>(41 * 41, 0.f));
        if (withWall) {
            auto* wall = engine::GameObject::Create("Wall");
            wall->transform()->SetPosition(engine::Vector3(0.f, 1.5f, 0.f));
            wall->AddComponent<engine::BoxCollider>()->size = engine::Vector3(2.f, 3.f, 24.f);
        }
        report = engine::NavMesh::Build(settings, engine::NavMesh::CollectSources());
        ASSERT_TRUE(report.ok) << report.error;
    }
    engine::NavMeshAgent* Agent(const std::string& name, engine::Vector3 pos) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        return go->AddComponent<engine::NavMeshAgent>();
    }
    // Steps until done() or the frame budget runs out; returns the frames used.
    template <class Done>
    int StepUntil(Done done, int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return i;
            Step(kDt);
        }
        return maxFrames;
    }
    engine::NavMeshBuildSettings settings;
    engine::NavMeshBuildReport report;
};

}  // namespace enginetest
