/*
 * Turns a marker picture with the player's heading while it is visible. Becoming visible starts
 * the loop, becoming invisible or disabled ends it, and followCr holds the one that runs.
 */
#include "game/map/MapObjectRotation.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Mossgrove::Game {

engine::Vector3 MapObjectRotation::Following(const engine::Transform& p) {
    const engine::Vector3 f = p.forward();
    // A player facing +z gives a yaw of 180, the same direction as NORTH_UP's -180; facing +x
    // gives 270.
    return {-90.f, std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg + 180.f, 0.f};
}

void MapObjectRotation::Start() {
    if (!player)
        if (engine::GameObject* go = engine::GameObject::FindWithTag("Player")) player.Reset(go->transform());
}

void MapObjectRotation::LookOn(const engine::Vector3& eulerDegrees) {
    transform()->SetEulerAngles(eulerDegrees);
}

void MapObjectRotation::OnBecameVisible() {
    // Stopping the old loop first keeps a repeated call from leaving two running.
    StopCoroutine(std::exchange(followCr, {}));
    followCr = StartCoroutine(FollowCr());
}

void MapObjectRotation::OnBecameInvisible() {
    StopCoroutine(std::exchange(followCr, {}));
}

void MapObjectRotation::OnDisable() {
    StopAllCoroutines();
    followCr = {};
}

engine::Routine MapObjectRotation::FollowCr() {
    co_await engine::NextFrame();
    for (;;) {
        co_await engine::Seconds(PERIOD);
        const engine::Transform* p = player.get();
        if (p && engine::Time::timeScale > 0.f) LookOn(Following(*p));
    }
}

}  // namespace Mossgrove::Game
