#pragma once
// A follower left far behind (a family member, a quest companion) comes back to the player.
#include "engine/core/Math.h"

namespace engine {
class AnimalController;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace Mossgrove::Game {

struct CatchUp {
    static constexpr float BEHIND = 4.f;  // m behind the player it reappears
    static constexpr float UP = 3.f;      // m above, to land on whatever ground is there
    static constexpr float DROP = 12.f;   // m below that spot the ground must be
    static constexpr float JUMP = 30.f;   // m the player moves in one frame: only a teleport does that
    static constexpr float ALONG = 40.f;  // m from where the player was that a follower comes along
    static constexpr float FALL = 60.f;   // m below a follower with nothing there: it stands over nothing

    // Farther than maxDistance from the player: puts self behind and above it (at its own place
    // beside the player, `slot`, when given), warps its agent there and takes it out of the water
    // fallback; true then, false when it was near enough.
    static bool IfFartherThan(float maxDistance, engine::Transform& self, const engine::Transform& player,
                              engine::NavMeshAgent* agent, engine::AnimalController* animal,
                              const engine::Transform* slot = nullptr);
    // Puts self by the player now, as above.
    static void Now(engine::Transform& self, const engine::Transform& player, engine::NavMeshAgent* agent,
                    engine::AnimalController* animal, const engine::Transform* slot = nullptr);
    // Where it reappears: at the slot, else behind the player, else beside or ahead of it where
    // there is no ground behind (a ledge, the edge of the den), else right over the player.
    static engine::Vector3 Spot(const engine::Transform& player, const engine::Transform* self = nullptr,
                                const engine::Transform* slot = nullptr);
    // Whether anything solid is within `depth` metres under `at` (self's own colliders aside).
    static bool GroundUnder(const engine::Vector3& at, float depth, const engine::Transform* self);
};

// Watches the player for teleports (into the den and out, a level teleport): a follower that was
// near where the player stood comes along at once instead of after the far check.
struct TeleportWatch {
    engine::Vector3 lastPlayer{0.f};
    bool seen = false;
    // True when the player jumped this frame and self was near where it had been.
    bool PlayerJumped(const engine::Transform& self, const engine::Transform& player);
};

}  // namespace Mossgrove::Game
