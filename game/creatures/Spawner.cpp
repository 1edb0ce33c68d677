/*
 * Keeps a limited number of pooled bots around the player. Two routines run while the component is
 * enabled, both with a period of spawnTime: one places a bot in a ring round the player while
 * there is room, the other hands back a bot that is too far away. Both work on spawnedObjects,
 * which Spawn fills and ReleaseToPool shrinks. Names the pool has no usable template for are
 * remembered in refused_ and not tried again.
 */
#include "game/creatures/Spawner.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/creatures/Bot.h"
#include "game/flow/popup/PopupController.h"

namespace Mossgrove::Game {

// The player, the spawned list, the refused names and the routine handles are left out: a clone
// finds or builds its own.
Spawner::Spawner(const Spawner& o)
    : Behaviour(o),
      maxObjectCount(o.maxObjectCount),
      spawnTime(o.spawnTime),
      spawnMinRadius(o.spawnMinRadius),
      spawnMaxRadius(o.spawnMaxRadius),
      spawnDestroyRadius(o.spawnDestroyRadius),
      popup(o.popup),
      raycastMask(o.raycastMask),
      allowToSpawnMask(o.allowToSpawnMask) {}

void Spawner::RemapReferences(const engine::CloneMap& map) {
    map.Remap(popup);
}

void Spawner::Awake() {
    if (engine::GameObject* p = engine::GameObject::FindWithTag("Player")) player.Reset(p->transform());
    // Squared once here for the distance check, which does not pick up a later change of
    // spawnDestroyRadius.
    spawnDestroyRadiusSquare = spawnDestroyRadius * spawnDestroyRadius;
    spawnedObjects.clear();
}

void Spawner::OnEnable() {
    StopRoutines();
    spawnRoutine_ = StartCoroutine(SpawnOneByOne());
    returnRoutine_ = StartCoroutine(ReturnInPullIfFarFromPlayer());
}

void Spawner::OnDisable() {
    // Switching only the component off leaves its routines to the engine: without this a
    // disable/enable pair would run two of each and place twice per period.
    StopRoutines();
}

void Spawner::StopRoutines() {
    // The handle is cleared as it is read, so a second call has no old routine to stop.
    StopCoroutine(std::exchange(spawnRoutine_, {}));
    StopCoroutine(std::exchange(returnRoutine_, {}));
}

engine::Transform* Spawner::Player() {
    // The player may come into the scene after the spawner woke.
    if (!player) {
        if (engine::GameObject* p = engine::GameObject::FindWithTag("Player")) player.Reset(p->transform());
    }
    return player.get();
}

// Needed before the list is counted or walked: an empty reference would take up a place in the
// limit, and the distance check dereferences each entry without testing it.
void Spawner::PruneSpawned() {
    std::erase_if(spawnedObjects, [](const engine::Ref<Bot>& b) { return !b; });
}

void Spawner::ReleaseToPool(Bot* obj) {
    if (!obj) return;
    auto it = std::find_if(spawnedObjects.begin(), spawnedObjects.end(),
                           [&](const engine::Ref<Bot>& b) { return b.get() == obj; });
    if (it != spawnedObjects.end()) spawnedObjects.erase(it);
    pool().Release(obj->gameObject());
}

engine::Routine Spawner::SpawnOneByOne() {
    std::vector<std::string> usable;  // copies: placing runs handlers that may change the names
    for (;;) {
        co_await engine::Seconds(spawnTime);
        PruneSpawned();
        if (static_cast<int>(spawnedObjects.size()) >= maxObjectCount) continue;
        // A broken template must not take the turns of the good ones.
        usable.clear();
        for (const std::string& name : SpawnNames())
            if (!refused_.contains(name)) usable.push_back(name);
        // A name refused just now gives its turn to another; no place found ends the period.
        while (!usable.empty()) {
            const auto pick =
                static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(usable.size())));
            const std::string& name = usable[pick];
            // Spawn returns null for different reasons. With names A and B and no template for A,
            // A lands in refused_, is erased here and B is drawn in the same period. If no
            // position was found, A is not in refused_ and the loop ends.
            if (Spawn(name) || !refused_.contains(name)) break;
            usable.erase(usable.begin() + static_cast<std::ptrdiff_t>(pick));
        }
    }
}

engine::Routine Spawner::ReturnInPullIfFarFromPlayer() {
    for (;;) {
        co_await engine::Seconds(spawnTime);
        PruneSpawned();
        engine::Transform* p = Player();
        if (!p) continue;
        const engine::Vector3 centre = p->position();
        for (const engine::Ref<Bot>& b : spawnedObjects) {
            const engine::Vector3 d = b->transform()->position() - centre;
            if (d.x * d.x + d.y * d.y + d.z * d.z > spawnDestroyRadiusSquare) {
                ReturnInPull(b.get());
                // ReturnInPull may erase from the list being walked, so the loop must end here; at
                // most one bot goes back per period.
                break;
            }
        }
    }
}

bool Spawner::FindPositionForSpawn(engine::Vector3& position) {
    engine::Transform* p = Player();
    if (!p) return false;
    const engine::Vector3 centre = p->position();
    for (int i = 0; i < MAX_SPAWN_TRIES; ++i) {
        const engine::Vector2 d = engine::Random::insideUnitCircle() * spawnMaxRadius;
        const float x = centre.x + d.x;
        const float z = centre.z + d.y;
        const float dx = x - centre.x, dz = z - centre.z;
        // The draw covers the whole disc, so its inner part is rejected: with radii 20 and 50, a
        // draw of (0.3, 0) lands 15 away and is skipped.
        if (dx * dx + dz * dz < spawnMinRadius * spawnMinRadius) continue;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(engine::Vector3(x, centre.y + RAY_HEIGHT, z),
                                      engine::Vector3(0.f, -1.f, 0.f), hit, RAY_LENGTH, raycastMask))
            continue;
        if (!hit.collider || !allowToSpawnMask.Contains(hit.collider->gameObject()->layer)) continue;
        if (!AllowSpawnAt(hit.point)) continue;
        position = hit.point;
        return true;
    }
    return false;
}

Bot* Spawner::AcquireBot(const std::string& name, const engine::Vector3& position) {
    if (refused_.contains(name)) return nullptr;
    if (!pool().Has(name)) {
        engine::Debug::LogError("Spawner " + gameObject()->name + ": the pool has no template \"" + name +
                                "\"; it is not placed again");
        refused_.insert(name);
        return nullptr;
    }
    engine::GameObject* go = pool().Acquire(name, position, engine::Quat::identity());
    // Not a refusal: the name stays usable and may succeed in a later period.
    if (!go) return nullptr;
    Bot* bot = go->GetComponent<Bot>();
    if (!bot) {
        engine::Debug::LogError("Spawner " + gameObject()->name + ": the pooled \"" + name +
                                "\" has no Bot component; it is not placed again");
        refused_.insert(name);
        pool().Release(go);
        return nullptr;
    }
    return bot;
}

Bot* Spawner::Spawn(const std::string& movingObjName) {
    engine::Vector3 position;
    // Searched first, so a failed search takes nothing from the pool.
    if (!FindPositionForSpawn(position)) return nullptr;
    Bot* bot = AcquireBot(movingObjName, position);
    if (!bot) return nullptr;
    engine::GameObject* go = bot->gameObject();
    spawnedObjects.emplace_back(bot);
    // The bot is already listed here, but its spawner is set only afterwards, so an override must
    // not rely on bot->spawner.
    NewBotSpawned(bot);
    go->transform()->SetPosition(position);
    if (auto* agent = go->GetComponent<engine::NavMeshAgent>()) agent->Warp(position);
    bot->spawner.Reset(this);
    return bot;
}

}  // namespace Mossgrove::Game
