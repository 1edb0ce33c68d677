/*
 * Hands the player's entry to the linked arrival point, which does the moving and unloading and
 * ignores repeated reports.
 */
#include "game/home/OnLevelTeleportBack.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Mossgrove::Data::Home {

void OnLevelTeleportBack::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->tag.find("Player") == std::string::npos) return;
    if (OnLevelLoadTeleport* t = teleport.get()) t->TeleportBack();
}

}  // namespace Mossgrove::Data::Home
