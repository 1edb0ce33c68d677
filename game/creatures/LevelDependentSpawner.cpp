/*
 * Spawns mate candidates only while the skill data reports no mate, by switching the name list and
 * the limit that the inherited spawn routine reads. ChangeBots makes that choice at the start, on
 * re-enabling and whenever the character list reports a member added or removed. Place serves
 * requests for a given position and bypasses both the limit and the position search.
 */
#include "game/creatures/LevelDependentSpawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/creatures/Bot.h"
#include "game/data/GameData.h"

namespace Mossgrove::Game {

void LevelDependentSpawner::Start() {
    if (Data::GameData* data = Data::GameData::Instance()) skillData = data->skillData;
    ChangeBots();
    Subscribe();
}

void LevelDependentSpawner::OnEnable() {
    Spawner::OnEnable();
    // Switched on again after its first frame: follow the family again.
    if (started()) {
        ChangeBots();
        Subscribe();
    }
}

void LevelDependentSpawner::OnDisable() {
    Spawner::OnDisable();
    Unsubscribe();
}

void LevelDependentSpawner::Subscribe() {
    // Dropping an earlier subscription first keeps ChangeBots from being registered twice.
    Unsubscribe();
    if (!skillData) return;
    // The list itself is held, so Unsubscribe reaches the same one even if skillData->characters
    // is replaced later.
    characters_ = skillData->characters;
    if (!characters_) return;
    characters_->Added.Add(this, &LevelDependentSpawner::ChangeBots);
    characters_->Removed.Add(this, &LevelDependentSpawner::ChangeBots);
}

void LevelDependentSpawner::Unsubscribe() {
    if (!characters_) return;
    characters_->Added.Remove(this, &LevelDependentSpawner::ChangeBots);
    characters_->Removed.Remove(this, &LevelDependentSpawner::ChangeBots);
    characters_.reset();
}

void LevelDependentSpawner::ChangeBots() {
    if (skillData && skillData->HasNoCosort()) {
        botNames = {consortName};
        maxObjectCount = 1;
    } else {
        botNames.clear();
        // With a limit of 0 the spawn routine finds 0 >= 0 and skips its turn; bots already placed
        // stay. Missing skill data ends up here too.
        maxObjectCount = 0;
    }
}

engine::GameObject* LevelDependentSpawner::Place(const engine::Vector3& position, const std::string& name,
                                                 bool listed) {
    Bot* bot = AcquireBot(name, position);
    if (!bot) return nullptr;
    engine::GameObject* go = bot->gameObject();
    if (listed) spawnedObjects.emplace_back(bot);
    if (auto* agent = go->GetComponent<engine::NavMeshAgent>()) agent->Warp(position);
    bot->spawner.Reset(this);
    return go;
}

engine::GameObject* LevelDependentSpawner::Spawn(const engine::Vector3& position, const std::string& name) {
    return Place(position, name, true);
}

engine::GameObject* LevelDependentSpawner::SpawnBaby(const engine::Vector3& position,
                                                     const std::string& name) {
    return Place(position, name, false);
}

void LevelDependentSpawner::RemoveFromSpawner(Bot* obj) {
    // Off the list, the bot no longer counts towards maxObjectCount and is no longer checked for
    // its distance.
    auto it = std::find_if(spawnedObjects.begin(), spawnedObjects.end(),
                           [&](const engine::Ref<Bot>& b) { return b.get() == obj; });
    if (it != spawnedObjects.end()) spawnedObjects.erase(it);
}

}  // namespace Mossgrove::Game
