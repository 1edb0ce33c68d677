/*
 * Moves a follower to the player, either because it lags too far behind or because the player has
 * teleported. Now asks Spot for a place with ground under it, then moves the transform and the
 * agent together. TeleportWatch only detects the jump by comparing player positions between calls;
 * acting on it is left to the caller.
 */
#include "game/creatures/CatchUp.h"

#include <glm/gtx/norm.hpp>

#include "engine/core/Transform.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"

namespace Mossgrove::Game {

bool CatchUp::IfFartherThan(float maxDistance, engine::Transform& self, const engine::Transform& player,
                            engine::NavMeshAgent* agent, engine::AnimalController* animal,
                            const engine::Transform* slot) {
    // Squared lengths avoid a root; a follower exactly at maxDistance is still near enough.
    if (glm::length2(self.position() - player.position()) <= maxDistance * maxDistance) return false;
    Now(self, player, agent, animal, slot);
    return true;
}

void CatchUp::Now(engine::Transform& self, const engine::Transform& player, engine::NavMeshAgent* agent,
                  engine::AnimalController* animal, const engine::Transform* slot) {
    const engine::Vector3 to = Spot(player, &self, slot);
    self.SetPosition(to);
    // The agent is warped as well, so that its own position agrees with the transform.
    if (agent && agent->isActiveAndEnabled()) agent->Warp(to);
    if (animal) animal->SwimKostil = false;
}

engine::Vector3 CatchUp::Spot(const engine::Transform& player, const engine::Transform* self,
                              const engine::Transform* slot) {
    const engine::Vector3 up(0.f, UP, 0.f);
    // The ray starts 3 m up and is 12 m long, so it finds ground down to 9 m below the slot.
    if (slot && GroundUnder(slot->position() + up, DROP, self)) return slot->position() + up;
    const engine::Vector3 f = player.forward(), r = player.right();
    for (const engine::Vector3& side : {-f, r, -r, f}) {
        const engine::Vector3 at = player.position() + side * BEHIND + up;
        if (GroundUnder(at, DROP, self)) return at;
    }
    // Last resort, taken without a ground check.
    return player.position() + up;
}

bool CatchUp::GroundUnder(const engine::Vector3& at, float depth, const engine::Transform* self) {
    for (const engine::RaycastHit& hit :
         engine::Physics::RaycastAll(at, engine::Vector3(0.f, -1.f, 0.f), depth, engine::Physics::AllLayers,
                                     engine::QueryTriggerInteraction::Ignore)) {
        // The ray may start inside or above the follower, so all hits are walked and its own are
        // passed over.
        if (self && hit.transform && (hit.transform == self || hit.transform->IsChildOf(self))) continue;
        return true;
    }
    return false;
}

// Call it every frame: movement over skipped frames adds up and can pass for a jump. If the player
// goes from 0 to 50 m while the follower stands at 10 m, both tests hold. The first call only
// records the position and returns false.
bool TeleportWatch::PlayerJumped(const engine::Transform& self, const engine::Transform& player) {
    const engine::Vector3 now = player.position();
    const bool jumped = seen && glm::length2(now - lastPlayer) > CatchUp::JUMP * CatchUp::JUMP &&
                        glm::length2(self.position() - lastPlayer) < CatchUp::ALONG * CatchUp::ALONG;
    lastPlayer = now;
    seen = true;
    return jumped;
}

}  // namespace Mossgrove::Game
