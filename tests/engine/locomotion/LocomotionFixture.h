#pragma once
// A headless world for animals: flat ground or a basin of water cut into a height field,
// stepped one physics step per frame (dt = fixedDeltaTime) unless a test says otherwise.
#include <cmath>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/locomotion/AnimalAnimatorController.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/locomotion/AttackTrigger.h"
#include "engine/locomotion/WaterVolume.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TerrainCollider.h"

namespace enginetest {

// An attack volume extended the way a game does: it counts what it touched.
class CountingAttackTrigger : public engine::AttackTrigger {
public:
    std::vector<std::string> touched;

protected:
    void OnTargetTouched(engine::Collider& other) override {
        touched.push_back(other.gameObject()->name);
        AttackTrigger::OnTargetTouched(other);
    }
};

class LocomotionTest : public EngineTest {
protected:
    static constexpr float kDt = 0.02f;
    static constexpr int kAnimalLayer = 8;
    static constexpr float kHover = 0.05f;  // the controller's default

    LocomotionTest() { engine::Random::InitState(7); }
    void StepPhysics(int steps = 1) { engine_.StepFrames(steps, kDt); }
    void Seconds(float s) { StepPhysics(static_cast<int>(std::lround(s / kDt))); }

    // Level ground at y = 0: a height field (ray casts against boxes are off by up to a few
    // centimetres in the physics library, terrain is exact).
    engine::GameObject* FlatGround() {
        auto* go = engine::GameObject::Create("Ground");
        go->transform()->SetPosition(engine::Vector3(-200.f, 0.f, -200.f));
        go->AddComponent<engine::TerrainCollider>()->SetHeights(41, 41, engine::Vector2(10.f),
                                                                std::vector<float>(41 * 41, 0.f));
        return go;
    }

    // A height field along +x: level at 0 up to x = 8, down a 20-degree bank to -3 at x = 16,
    // level to x = 28, up again to 0 at x = 36. Water fills x 6..38 up to y = -0.2: a thin slab
    // at the surface is all a water volume needs (and trigger tests against terrain are costly).
    static constexpr float kSurface = -0.2f;
    float BasinHeight(float x) const {
        if (x <= 8.f) return 0.f;
        if (x <= 16.f) return -3.f * (x - 8.f) / 8.f;
        if (x <= 28.f) return -3.f;
        if (x <= 36.f) return -3.f + 3.f * (x - 28.f) / 8.f;
        return 0.f;
    }
    engine::GameObject* Basin() {
        auto* go = engine::GameObject::Create("Terrain");
        go->transform()->SetPosition(engine::Vector3(-10.f, 0.f, -10.f));
        const int w = 81, d = 21;
        std::vector<float> h(static_cast<size_t>(w * d));
        for (int z = 0; z < d; ++z)
            for (int x = 0; x < w; ++x)
                h[static_cast<size_t>(z * w + x)] = BasinHeight(static_cast<float>(x) - 10.f);
        go->AddComponent<engine::TerrainCollider>()->SetHeights(w, d, engine::Vector2(1.f), h);
        return go;
    }
    engine::GameObject* Water(bool asComponent = true, int layer = 4) {
        auto* go = engine::GameObject::Create("Lake");
        go->layer = layer;
        go->transform()->SetPosition(engine::Vector3(22.f, kSurface - 0.1f, 0.f));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->size = engine::Vector3(32.f, 0.2f, 20.f);
        box->isTrigger = true;
        if (asComponent) go->AddComponent<engine::WaterVolume>();
        return go;
    }

    // A fox: capsule 1 m tall with its bottom at the origin, a body, the standard animator
    // (short fades) and four counting attack volumes in front of its head.
    engine::AnimalController* Animal(engine::Vector3 pos = engine::Vector3(0.f, kHover, 0.f),
                                     bool withBody = true, float yawDegrees = 0.f) {
        auto* go = engine::GameObject::Create("Fox");
        go->layer = kAnimalLayer;
        go->transform()->SetPosition(pos);
        go->transform()->SetRotation(engine::Quat::Euler(0.f, yawDegrees, 0.f));
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->center = engine::Vector3(0.f, 0.5f, 0.f);
        capsule->radius = 0.3f;
        capsule->height = 1.f;
        if (withBody) go->AddComponent<engine::Rigidbody>()->SetMass(20.f);
        engine::AnimalAnimatorController::Setup setup;
        setup.fade = 0.04f;
        go->AddComponent<engine::Animator>(engine::AnimalAnimatorController::Build(setup))
            ->SetUpdateMode(engine::AnimatorUpdateMode::AnimatePhysics);
        auto* animal = go->AddComponent<engine::AnimalController>();
        for (int i = 1; i <= 4; ++i) {
            auto* t = engine::GameObject::Create("Attack" + std::to_string(i));
            t->layer = kAnimalLayer;
            t->transform()->SetParent(go->transform(), false);
            t->transform()->SetLocalPosition(engine::Vector3(0.f, 0.5f, 0.7f));
            auto* c = t->AddComponent<engine::BoxCollider>();
            c->size = engine::Vector3(0.5f);
            c->isTrigger = true;
            t->AddComponent<CountingAttackTrigger>()->index = i;
        }
        return animal;
    }
    static CountingAttackTrigger* Volume(engine::AnimalController* a, int index) {
        return static_cast<CountingAttackTrigger*>(a->attackTrigger(index));
    }
    static engine::Vector3 Pos(engine::AnimalController* a) { return a->transform()->position(); }
};

}  // namespace enginetest
