#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Mossgrove::Game {

// The props that can be knocked over, made in code: a fence section, a stump, a wicker basket and
// a crate carry a Destructible (score once, the dust effect, settle after the reset); a pail is
// only tagged "Destructible" and takes the plain knock of whatever bumps into it.
struct DestructiblePrefabs {
    enum class Kind { Fence, Stump, Basket, Crate, Pail };
    static constexpr const char* TAG = "Destructible";
    static constexpr const char* DUST = "KnockDust";  // pool name of the first knock's effect

    // A prop standing at `at` (its base), turned by `yaw` degrees about the vertical.
    static engine::GameObject* Build(Kind kind, const engine::Vector3& at, float yaw, int layer);
    // Registers the dust effect with the object pool (once).
    static void RegisterEffects(int layer);
    // The prop's footprint radius, for spacing them out.
    static float Radius(Kind kind);
};

}  // namespace Mossgrove::Game
