/*
 * Runs two endless coroutines over one list of placed items: one adds items near the player, the
 * other hands distant ones back. Both wait spawnTime and then drop entries whose object no longer
 * exists. A placement goes from SpawnOneByOne through Spawn, which finds a ground point before it
 * asks the pool for an object. ReturnInPull is the way back, used by the distance check and by
 * collected items.
 */
#include "game/items/ItemController.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "game/flow/popup/PopupController.h"
#include "game/items/InterractibleItem.h"

namespace Mossgrove::Game {

// The placed items, the routine handles and the event's listeners stay with the original; a copy
// starts with an empty list.
ItemController::ItemController(const ItemController& o)
    : Behaviour(o),
      bots(o.bots),
      maxCount(o.maxCount),
      spawnTime(o.spawnTime),
      spawnMinRadius(o.spawnMinRadius),
      spawnMaxRadius(o.spawnMaxRadius),
      spawnDestroyRadius(o.spawnDestroyRadius),
      mask(o.mask),
      player(o.player),
      popup(o.popup) {}

void ItemController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(player);
    map.Remap(popup);
}

void ItemController::OnEnable() {
    StopRoutines();
    spawnRoutine_ = StartCoroutine(SpawnOneByOne());
    returnRoutine_ = StartCoroutine(ReturnInPullIfFarFromPlayer());
}

void ItemController::OnDisable() {
    StopRoutines();
}

void ItemController::StopRoutines() {
    // The exchange empties the handle as it is stopped, so a later call does not stop the same
    // routine again.
    StopCoroutine(std::exchange(spawnRoutine_, {}));
    StopCoroutine(std::exchange(returnRoutine_, {}));
}

engine::Transform* ItemController::PlayerTransform() const {
    engine::Component* p = player.get();
    return p ? p->transform() : nullptr;
}

void ItemController::ReturnInPull(engine::GameObject* objToDelete) {
    if (!objToDelete) return;
    auto it = std::find_if(spawnedObjects.begin(), spawnedObjects.end(),
                           [&](const engine::Ref<engine::GameObject>& o) { return o.get() == objToDelete; });
    // An object that is not on the list is still released.
    if (it != spawnedObjects.end()) spawnedObjects.erase(it);
    engine::ObjectPool::Instance().Release(objToDelete);
}

engine::Routine ItemController::SpawnOneByOne() {
    for (;;) {
        co_await engine::Seconds(spawnTime);
        std::erase_if(spawnedObjects, [](const engine::Ref<engine::GameObject>& o) { return !o; });
        if (bots.empty()) continue;
        // Drawn every period, placed only below the limit.
        const std::string key =
            bots[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(bots.size())))];
        // The key is a copy, not a reference into bots, because Spawn may erase it from that
        // vector.
        if (static_cast<int>(spawnedObjects.size()) < maxCount) Spawn(key);
    }
}

engine::Routine ItemController::ReturnInPullIfFarFromPlayer() {
    for (;;) {
        co_await engine::Seconds(spawnTime);
        std::erase_if(spawnedObjects, [](const engine::Ref<engine::GameObject>& o) { return !o; });
        engine::Transform* p = PlayerTransform();
        if (!p) continue;
        const float limit = spawnDestroyRadius * spawnDestroyRadius;
        for (const engine::Ref<engine::GameObject>& o : spawnedObjects) {
            // Dead entries were removed above with no wait in between, so o can be dereferenced
            // here.
            const engine::Vector3 d = o->transform()->position() - p->position();
            // Squared lengths save the root: with a limit of 60, an item 50 across and 40 along
            // gives 4100 > 3600 and goes back.
            if (d.x * d.x + d.y * d.y + d.z * d.z > limit) {
                ReturnInPull(o.get());
                // ReturnInPull has erased from the vector being looped over, so the loop must end
                // here; further distant items wait for later periods.
                break;
            }
        }
    }
}

bool ItemController::FindPositionForSpawn(engine::Vector3& position) {
    engine::Transform* p = PlayerTransform();
    if (!p) return false;
    const engine::Vector3 centre = p->position();
    for (int i = 0; i < MAX_SPAWN_TRIES; ++i) {
        // The circle's y becomes world z. A draw 0.1 from the centre lands 3 units out, inside the
        // default minimum of 6, and uses up a try, as does a ray that hits nothing.
        const engine::Vector2 d = engine::Random::insideUnitCircle() * spawnMaxRadius;
        if (d.x * d.x + d.y * d.y < spawnMinRadius * spawnMinRadius) continue;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(engine::Vector3(centre.x + d.x, centre.y + RAY_HEIGHT, centre.z + d.y),
                                      engine::Vector3(0.f, -1.f, 0.f), hit, RAY_LENGTH, mask))
            continue;
        position = hit.point;
        return true;
    }
    return false;
}

// The maxCount limit is checked by SpawnOneByOne, not here, so a direct call can go past it.
engine::GameObject* ItemController::Spawn(const std::string& key) {
    engine::Vector3 position;
    if (!FindPositionForSpawn(position)) return nullptr;
    engine::ObjectPool& pool = engine::ObjectPool::Instance();
    if (!pool.Has(key)) {
        engine::Debug::LogError("ItemController: the pool has no item \"" + key + "\"");
        std::erase(bots, key);  // logged once, not every period
        return nullptr;
    }
    engine::GameObject* go = pool.Acquire(key, position, engine::Quat::identity());
    if (!go) return nullptr;
    if (auto* item = go->GetComponent<InterractibleItem>()) item->itemController.Reset(this);
    // An object the pool hands out may still be listed from an earlier placement; a second entry
    // would count it twice towards maxCount.
    if (std::none_of(spawnedObjects.begin(), spawnedObjects.end(),
                     [&](const engine::Ref<engine::GameObject>& o) { return o.get() == go; }))
        spawnedObjects.emplace_back(go);
    // Raised last, so listeners find the item listed and its controller set.
    ObjectSpawned.Invoke(go);
    return go;
}

}  // namespace Mossgrove::Game
