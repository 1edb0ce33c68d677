/*
 * Shows the linked canvas on entry by a player-tagged collider and hides it on exit or disable,
 * doing nothing while the canvas reference is empty.
 */
#include "game/quests/items/QuestOnTriggerActivateObject.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/quests/items/QuestCanvasInstantiate.h"

namespace Mossgrove::Quests {

void QuestOnTriggerActivateObject::OnTriggerEnter(engine::Collider& other) {
    // The tag is matched as a substring, so a longer tag that contains PLAYER_TAG passes as well.
    if (other.gameObject()->tag.find(PLAYER_TAG) == std::string::npos) return;
    if (QuestCanvasInstantiate* c = canvas.get()) c->ActivateCanvas(true);
}

void QuestOnTriggerActivateObject::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject()->tag.find(PLAYER_TAG) == std::string::npos) return;
    if (QuestCanvasInstantiate* c = canvas.get()) c->ActivateCanvas(false);
}

void QuestOnTriggerActivateObject::OnDisable() {
    if (QuestCanvasInstantiate* c = canvas.get()) c->ActivateCanvas(false);
}

}  // namespace Mossgrove::Quests
