#pragma once
#include <memory>

#include "app/DemoWorld.h"
#include "engine/core/Behaviour.h"

namespace mossgrove {

// Walks the test scene's animal from the input axes ("Vertical", "Horizontal"; "Sprint" runs,
// "Jump" hops, "Fire1" bites). A stand-in until the game's player exists.
class DemoPlayer final : public engine::Behaviour {
public:
    std::shared_ptr<const DemoWorld> world;
    float walkSpeed = 2.f;  // world units per second
    float runSpeed = 6.f;
    float turnSpeed = 120.f;  // degrees per second

    void Update() override;

private:
    float jumpClock_ = 0.f;
};

}  // namespace mossgrove
