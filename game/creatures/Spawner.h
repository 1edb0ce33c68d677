#pragma once
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"

namespace Mossgrove::Game {

class Bot;
class PopupController;

// Keeps up to maxObjectCount pooled objects alive around the player: every spawnTime seconds it
// places one more on allowed ground between spawnMinRadius and spawnMaxRadius (horizontally) of the
// player, and hands back to the pool the first object (in placement order) that is farther than
// spawnDestroyRadius. Both routines run while the spawner is switched on; switching it off stops
// them and switching it on starts them afresh, so the next placement comes a full period later and
// toggling never adds a second pair.
class Spawner : public engine::Behaviour {
public:
    static constexpr int MAX_SPAWN_TRIES = 50;
    static constexpr float RAY_HEIGHT = 500.f;  // above the player's height
    static constexpr float RAY_LENGTH = 1500.f;

    int maxObjectCount = 10;
    float spawnTime = 3.f;        // seconds, period of both routines
    float spawnMinRadius = 20.f;  // horizontal, an object exactly this far is allowed
    float spawnMaxRadius = 60.f;
    float spawnDestroyRadius = 90.f;
    engine::Ref<PopupController> popup;  // for the bots' damage and experience numbers
    engine::LayerMask raycastMask = engine::LayerMask::Everything;       // what the downward ray hits
    engine::LayerMask allowToSpawnMask = engine::LayerMask::Everything;  // where objects may stand

    engine::Event<Bot*> Spawned;  // after each random placement

    engine::Ref<engine::Transform> player;         // the object tagged "Player"
    std::vector<engine::Ref<Bot>> spawnedObjects;  // placed, not yet handed back, in placement order
    float spawnDestroyRadiusSquare = 0.f;

    // The scene's object pool.
    engine::ObjectPool& pool() const { return engine::ObjectPool::Instance(); }

    // Takes obj off the list (if it is there) and gives its object back to the pool.
    virtual void ReturnInPull(Bot* obj) = 0;
    void NewBotSpawned(Bot* newObj) { Spawned.Invoke(newObj); }

    // A point on allowed ground around the player, in at most MAX_SPAWN_TRIES tries.
    bool FindPositionForSpawn(engine::Vector3& position);
    // Places one `movingObjName` at a random spot (nothing when no spot was found).
    Bot* Spawn(const std::string& movingObjName);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Spawner() = default;
    Spawner(const Spawner& o);
    void RemapReferences(const engine::CloneMap& map) override;

    // The template names drawn from for each placement.
    virtual const std::vector<std::string>& SpawnNames() const = 0;
    // Whether a found spot may take an object (a world may keep them off cliffs); every spot may.
    virtual bool AllowSpawnAt(const engine::Vector3& /*position*/) const { return true; }
    void ReleaseToPool(Bot* obj);
    engine::Transform* Player();
    // Drops the entries whose object was destroyed.
    void PruneSpawned();
    // The pooled Bot of a fresh `name` instance, or null. A name the pool does not know or whose
    // template carries no Bot is logged once and never fetched again.
    Bot* AcquireBot(const std::string& name, const engine::Vector3& position);

private:
    engine::Routine SpawnOneByOne();
    engine::Routine ReturnInPullIfFarFromPlayer();
    void StopRoutines();

    engine::RoutineHandle spawnRoutine_, returnRoutine_;
    std::unordered_set<std::string> refused_;  // names that cannot give a Bot
};

}  // namespace Mossgrove::Game
