#include "game/creatures/CatchUp.h"

#include <glm/gtx/norm.hpp>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/locomotion/AnimalController.h"
#include "engine/nav/NavMeshAgent.h"

namespace Mossgrove::Game {

bool CatchUp::IfFartherThan(float maxDistance, engine::Transform& self, const engine::Transform& player,
                            engine::NavMeshAgent* agent, engine::AnimalController* animal) {
    if (glm::length2(self.position() - player.position()) <= maxDistance * maxDistance) return false;
    const engine::Vector3 to = player.position() - player.forward() * BEHIND + engine::Vector3(0.f, UP, 0.f);
    self.SetPosition(to);
    if (agent && agent->isActiveAndEnabled()) agent->Warp(to);
    if (animal) animal->SwimKostil = false;
    return true;
}

}  // namespace Mossgrove::Game
