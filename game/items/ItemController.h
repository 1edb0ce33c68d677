#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class GameObject;
}

namespace Mossgrove::Game {

class PopupController;

// Keeps up to maxCount pickups lying around the player: every spawnTime seconds it draws
// one of `bots` and, below the limit, places it on the ground between spawnMinRadius and
// spawnMaxRadius (horizontally); in the same rhythm it hands back to the pool the first item
// farther than spawnDestroyRadius. Switched off, both routines stop; switched on, they start
// afresh, so toggling never places twice per period.
class ItemController : public engine::Behaviour {
public:
    static constexpr int MAX_SPAWN_TRIES = 50;
    static constexpr float RAY_HEIGHT = 1000.f;  // above the player's height
    static constexpr float RAY_LENGTH = 1500.f;

    std::vector<std::string> bots;  // pool names of the item templates
    int maxCount = 8;
    float spawnTime = 4.f;  // seconds of game time, period of both routines
    float spawnMinRadius = 6.f;
    float spawnMaxRadius = 30.f;
    float spawnDestroyRadius = 60.f;
    engine::LayerMask mask = engine::LayerMask::Everything;  // what the downward ray may hit
    engine::Event<engine::GameObject*> ObjectSpawned;        // after each placement

    // Whose position the items gather around: the player's animal in the world, the rigid-body
    // unit on the training ground. Only its transform is used.
    engine::Ref<engine::Component> player;
    engine::Ref<PopupController> popup;                           // the items' popups
    std::vector<engine::Ref<engine::GameObject>> spawnedObjects;  // placed, not yet handed back

    ItemController() = default;
    ItemController(const ItemController& o);

    // Takes the object off the list (if it is there) and gives it back to the pool.
    void ReturnInPull(engine::GameObject* objToDelete);
    // Places one `key` at a random spot; null when no spot was found or the pool has no such item.
    engine::GameObject* Spawn(const std::string& key);
    // A point on the ground around the player, in at most MAX_SPAWN_TRIES tries.
    bool FindPositionForSpawn(engine::Vector3& position);

    void OnEnable() override;
    void OnDisable() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Transform* PlayerTransform() const;
    engine::Routine SpawnOneByOne();
    engine::Routine ReturnInPullIfFarFromPlayer();
    void StopRoutines();

    engine::RoutineHandle spawnRoutine_, returnRoutine_;
};

}  // namespace Mossgrove::Game
