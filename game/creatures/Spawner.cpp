#include "game/creatures/Spawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/creatures/Bot.h"
#include "game/flow/popup/PopupController.h"

namespace Mossgrove::Game {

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
    spawnDestroyRadiusSquare = spawnDestroyRadius * spawnDestroyRadius;
    spawnedObjects.clear();
}

void Spawner::OnEnable() {
    StartCoroutine(SpawnOneByOne());
    StartCoroutine(ReturnInPullIfFarFromPlayer());
}

engine::Transform* Spawner::Player() {
    // The player may come into the scene after the spawner woke.
    if (!player) {
        if (engine::GameObject* p = engine::GameObject::FindWithTag("Player")) player.Reset(p->transform());
    }
    return player.get();
}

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
    for (;;) {
        co_await engine::Seconds(spawnTime);
        PruneSpawned();
        const auto& names = SpawnNames();
        if (static_cast<int>(spawnedObjects.size()) >= maxObjectCount || names.empty()) continue;
        Spawn(names[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(names.size())))]);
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
        if (dx * dx + dz * dz < spawnMinRadius * spawnMinRadius) continue;
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(engine::Vector3(x, centre.y + RAY_HEIGHT, z),
                                      engine::Vector3(0.f, -1.f, 0.f), hit, RAY_LENGTH, raycastMask))
            continue;
        if (!hit.collider || !allowToSpawnMask.Contains(hit.collider->gameObject()->layer)) continue;
        position = hit.point;
        return true;
    }
    return false;
}

Bot* Spawner::Spawn(const std::string& movingObjName) {
    engine::Vector3 position;
    if (!FindPositionForSpawn(position)) return nullptr;
    engine::GameObject* go = pool().Acquire(movingObjName, position, engine::Quat::identity());
    if (!go) return nullptr;
    Bot* bot = go->GetComponent<Bot>();
    if (!bot) {
        engine::Debug::LogError("Spawner " + gameObject()->name + ": the pooled \"" + movingObjName +
                                "\" has no Bot component");
        pool().Release(go);
        return nullptr;
    }
    spawnedObjects.emplace_back(bot);
    NewBotSpawned(bot);
    go->transform()->SetPosition(position);
    if (auto* agent = go->GetComponent<engine::NavMeshAgent>()) agent->Warp(position);
    bot->spawner.Reset(this);
    return bot;
}

}  // namespace Mossgrove::Game
