#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/creatures/Spawner.h"
#include "game/skills/SkillData.h"

namespace engine {
class GameObject;
}

namespace Mossgrove::Game {

// Places the mate candidate, one at a time and only while the player has no mate, and the family
// members on request. It follows the skill data's character list: a mate joining the family stops
// the candidate placements at once.
class LevelDependentSpawner : public Spawner {
public:
    std::vector<std::string> botNames;             // set by ChangeBots
    std::shared_ptr<Skills::SkillData> skillData;  // the registry's, taken on the first frame
    std::string consortName;                       // pool name of the mate-candidate template

    LevelDependentSpawner() = default;
    LevelDependentSpawner(const LevelDependentSpawner& o)
        : Spawner(o), botNames(o.botNames), consortName(o.consortName) {}

    void ReturnInPull(Bot* obj) override { ReleaseToPool(obj); }

    using Spawner::Spawn;  // the random placement
    // The mate: placed at position, listed, handed this spawner. Null when the pool has no such
    // template (or it carries no Bot).
    engine::GameObject* Spawn(const engine::Vector3& position, const std::string& name);
    // A baby: the same, but not listed (it is never handed back for being far away).
    engine::GameObject* SpawnBaby(const engine::Vector3& position, const std::string& name);
    // A candidate that became the mate leaves the list; nothing else happens to it.
    void RemoveFromSpawner(Bot* obj);
    // No mate yet: [consortName] and one at a time; otherwise nothing more is placed.
    void ChangeBots();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    const std::vector<std::string>& SpawnNames() const override { return botNames; }

private:
    engine::GameObject* Place(const engine::Vector3& position, const std::string& name, bool listed);
    void Subscribe();
    void Unsubscribe();
    std::shared_ptr<Skills::SkillData::CharacterList> characters_;  // the list subscribed to
};

}  // namespace Mossgrove::Game
