// A first look at the engine: build a scene, step frames, read what happened.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// A component that walks forward at a fixed speed and reports when it has gone far enough.
class Walker : public Behaviour {
public:
    float speed = 2.f;  // units per second
    float goal = 1.f;   // units
    Event<> Arrived;
    void Update() override {
        if (arrived_) return;
        transform()->Translate(Vec3::forward * speed * Time::deltaTime);
        if (transform()->position().z >= goal) {
            arrived_ = true;
            Arrived.Invoke();
        }
    }

private:
    bool arrived_ = false;
};

TEST(HelloScene, AWalkerArrivesAfterHalfASecond) {
    Engine engine;  // a headless engine; nothing is drawn
    SceneManager::RegisterScene("meadow", [] { GameObject::Create("Fox")->AddComponent<Walker>(); });
    SceneManager::LoadScene("meadow");

    auto* fox = GameObject::Find("Fox")->GetComponent<Walker>();
    float arrivedAt = -1.f;
    fox->Arrived.Add([&] { arrivedAt = Time::time; });

    engine.StepFrames(30, 0.02f);  // 0.6 s of exact frames
    EXPECT_NEAR(arrivedAt, 0.5f, 0.021f);

    Time::timeScale = 0.f;  // paused: nothing moves
    float z = fox->transform()->position().z;
    engine.StepFrames(10, 0.02f);
    EXPECT_FLOAT_EQ(fox->transform()->position().z, z);
}

}  // namespace
