#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Mossgrove::Scenes {

// The main menu's camera: circles slowly around a point of the world, looking at it.
class MenuBackdrop : public engine::Behaviour {
public:
    engine::Vector3 pivot{0.f};
    float radius = 9.f;
    float height = 3.5f;
    float degreesPerSecond = 4.f;
    float angle = 0.f;  // degrees around +Y

    MenuBackdrop() = default;
    MenuBackdrop(const MenuBackdrop& o)
        : Behaviour(o),
          pivot(o.pivot),
          radius(o.radius),
          height(o.height),
          degreesPerSecond(o.degreesPerSecond),
          angle(o.angle) {}

    void Start() override { Place(); }
    void LateUpdate() override;

private:
    void Place();
};

}  // namespace Mossgrove::Scenes
