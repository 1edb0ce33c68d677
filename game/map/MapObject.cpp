/*
 * Keeps a marker above its target through a coroutine that starts on enable and calls Follow at
 * once. The target must therefore be set before the object is enabled, or the marker destroys
 * itself.
 */
#include "game/map/MapObject.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace Mossgrove::Game {

void MapObject::OnEnable() {
    StartCoroutine(Track());
}

void MapObject::Follow() {
    engine::Transform* t = target.get();
    if (!t) {
        engine::Destroy(gameObject());
        return;
    }
    const engine::Vector3 f = t->forward();
    // Measured from +z towards +x: forward (0, 0, 1) gives 0 and (1, 0, 0) gives 90.
    const float yaw = std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
    // The heading only; the picture under it lies flat by its own MapObjectRotation.
    transform()->SetPositionAndRotation(t->position() + engine::Vector3(0.f, HEIGHT, 0.f),
                                        engine::Quat::Euler(0.f, yaw, 0.f));
}

engine::Routine MapObject::Track() {
    for (;;) {
        Follow();
        co_await engine::RealSeconds(PERIOD);
    }
}

}  // namespace Mossgrove::Game
