#pragma once
// A follower left far behind (a family member, a quest companion) comes back to the player.
namespace engine {
class AnimalController;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace Mossgrove::Game {

struct CatchUp {
    static constexpr float BEHIND = 4.f;  // m behind the player it reappears
    static constexpr float UP = 3.f;      // m above, to land on whatever ground is there

    // Farther than maxDistance from the player: puts self behind and above it, warps its agent
    // there and takes it out of the water fallback; true then, false when it was near enough.
    static bool IfFartherThan(float maxDistance, engine::Transform& self, const engine::Transform& player,
                              engine::NavMeshAgent* agent, engine::AnimalController* animal);
};

}  // namespace Mossgrove::Game
