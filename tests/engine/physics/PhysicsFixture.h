/*
 * Gives the physics tests a common base: known global settings, builders for simple objects and a
 * way to advance time by whole physics steps. A test builds its scene with Box and Ball, adjusts
 * the components, then calls StepPhysics and reads transforms or runs queries. Box makes a
 * collider with no Rigidbody, so it is static until a test adds one, while Ball is a dynamic body
 * from the start.
 */
#pragma once
// A headless scene stepped one physics step per frame (dt = fixedDeltaTime).
#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace enginetest {

// Writes "enter Other" / "exit Other" for every trigger callback its object gets.
class TriggerLog : public engine::Behaviour {
public:
    std::vector<std::string> lines;
    void OnTriggerEnter(engine::Collider& other) override {
        lines.push_back("enter " + other.gameObject()->name);
    }
    void OnTriggerExit(engine::Collider& other) override {
        lines.push_back("exit " + other.gameObject()->name);
    }
    // Counts exact matches of the whole line, such as "enter Ball"; each comparison adds 0 or 1.
    int Count(const std::string& line) const {
        int n = 0;
        for (auto& l : lines) n += l == line;
        return n;
    }
};

class PhysicsTest : public EngineTest {
protected:
    // Gravity and the trigger setting are static and shared by all tests in the process. They are
    // set here and again in the destructor, so a test may change them freely without affecting the
    // next.
    PhysicsTest() {
        engine::Physics::gravity = {0.f, -9.81f, 0.f};
        engine::Physics::queriesHitTriggers = true;
    }
    ~PhysicsTest() override {
        engine::Physics::gravity = {0.f, -9.81f, 0.f};
        engine::Physics::queriesHitTriggers = true;
    }
    static constexpr float kDt = 0.02f;
    // One frame per step, so 50 steps are 50 * 0.02 = 1 s of simulated time.
    void StepPhysics(int steps = 1) { engine_.StepFrames(steps, kDt); }

    // The position is the centre of the box: a ground 1 m thick needs y = -0.5 for its top to lie
    // at 0.
    engine::GameObject* Box(const std::string& name, engine::Vector3 pos,
                            engine::Vector3 size = engine::Vector3(1.f), bool trigger = false,
                            int layer = 0) {
        auto* go = engine::GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(pos);
        auto* c = go->AddComponent<engine::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return go;
    }
    engine::GameObject* Ball(const std::string& name, engine::Vector3 pos, float radius = 0.5f,
                             float mass = 1.f) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->AddComponent<engine::SphereCollider>()->radius = radius;
        go->AddComponent<engine::Rigidbody>()->SetMass(mass);
        return go;
    }
    engine::PhysicsWorld& world() { return engine_.GetSubsystem<engine::PhysicsWorld>(); }
};

}  // namespace enginetest
