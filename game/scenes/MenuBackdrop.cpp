#include "game/scenes/MenuBackdrop.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Mossgrove::Scenes {

using namespace engine;

void MenuBackdrop::Place() {
    const float a = angle * Mathf::Deg2Rad;
    transform()->SetPosition(pivot + Vector3(std::sin(a) * radius, height, std::cos(a) * radius));
    // Aim a little above the ground so the horizon sits in the upper third.
    transform()->LookAt(pivot + Vector3(0.f, height * 0.35f, 0.f));
}

void MenuBackdrop::LateUpdate() {
    // Real time: the menu turns even if it was entered from a paused game.
    angle = Mathf::Repeat(angle + degreesPerSecond * Time::unscaledDeltaTime, 360.f);
    Place();
}

}  // namespace Mossgrove::Scenes
