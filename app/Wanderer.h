#pragma once
#include <memory>

#include "app/DemoWorld.h"
#include "engine/core/Behaviour.h"

namespace mossgrove {

// Roams around its home on the demo world's ground, swims where the ground dips under the
// water, and tells its AnimalPoser how fast it goes. The demo scenes' animals.
class Wanderer final : public engine::Behaviour {
public:
    std::shared_ptr<const DemoWorld> world;
    engine::Vector3 home{0.f};
    float radius = 10.f;       // world units around home
    float speed = 1.5f;        // world units per second
    float turnSpeed = 90.f;    // degrees per second
    float pauseChance = 0.3f;  // chance of standing still a while on arrival
    std::uint32_t seed = 1;

    void Start() override;
    void Update() override;

private:
    float Next();
    void PickGoal();
    engine::Vector3 goal_{0.f};
    float wait_ = 0.f;
    std::uint32_t rng_ = 1;
};

}  // namespace mossgrove
