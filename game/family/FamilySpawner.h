#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "game/skills/SkillData.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Mossgrove::Game {
class LevelDependentSpawner;
}

namespace Mossgrove::Family {

// Places the family beside the player when a game scene starts, the mate 2 m along +x and each
// baby 1 to 4 m along -x, and each new baby as it is made.
class FamilySpawner : public engine::Behaviour {
public:
    static constexpr const char* CONSORT = "Consort";
    static constexpr const char* BABY = "Baby";
    static constexpr float CONSORT_OFFSET = 2.f;
    static constexpr float BABY_MIN_OFFSET = 1.f;
    static constexpr float BABY_MAX_OFFSET = 4.f;

    engine::Ref<engine::Transform> player;
    std::shared_ptr<Skills::SkillData> skillData;
    engine::Ref<Game::LevelDependentSpawner> spawner;

    FamilySpawner() = default;
    FamilySpawner(const FamilySpawner& o) : Behaviour(o), spawner(o.spawner) {}

    // Null when the pool or the scene cannot place it.
    engine::GameObject* SpawnBaby(std::shared_ptr<Skills::CharacterSkills> babySkills);

    void Start() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void FindParts();
};

}  // namespace Mossgrove::Family
