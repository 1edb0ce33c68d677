/*
 * Spins a pickup and turns the first matching trigger contact into one Interract call, after which
 * the item leaves the world.
 */
#include "game/items/InterractibleItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/items/ItemController.h"

namespace Mossgrove::Game {

void InterractibleItem::RemapReferences(const engine::CloneMap& map) {
    map.Remap(itemController);
}

void InterractibleItem::Update() {
    if (spinDegreesPerSecond == 0.f) return;
    transform()->Rotate(engine::Vector3(0.f, spinDegreesPerSecond * engine::Time::deltaTime, 0.f));
}

void InterractibleItem::OnTriggerEnter(engine::Collider& other) {
    // The tag matches if it contains TAG anywhere, not just when equal to it.
    if (used || other.gameObject()->tag.find(TAG) == std::string::npos) return;
    // Set before Interract, so a contact arriving during it is already ignored.
    used = true;
    Interract();
    // Put into the scene by hand, an item has no controller: it just goes away.
    if (ItemController* c = itemController.get())
        c->ReturnInPull(gameObject());
    else
        gameObject()->SetActive(false);
}

}  // namespace Mossgrove::Game
