#pragma once
// The family's parts of a game scene: the "Consort" (mate candidate) and "Baby" templates of the
// object pool, the mate spawner, the family spawner, the make-family button and message line on
// the HUD, and the family screen with its skin menu.
#include "engine/core/GameObject.h"
#include "engine/render/AnimalLooks.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine
namespace Mossgrove::Game {
class GameTimeController;
class LevelDependentSpawner;
class PopupController;
}  // namespace Mossgrove::Game

namespace Mossgrove::Family {

class FamilyController;
class FamilyInfoController;
class FamilySpawner;

// What a member template is made of; the speeds follow the player's so the family keeps up.
struct FamilyMemberDesc {
    engine::AnimalLooks looks;
    int layer = 0;
    int groundLayers = -1;
    float walkSpeed = 1.6f, trotSpeed = 3.6f, runSpeed = 7.f, swimSpeed = 2.4f;
    float followDistance = 0.8f;  // m the agent stops short of its place beside the player
    bool candidate = false;       // the mate candidate: a Consort with its marker and volume
    float candidateRadius = 3.f;  // m of the candidate's volume
};

struct FamilySpawnerDesc {
    float spawnTime = 4.f;
    float spawnMinRadius = 12.f, spawnMaxRadius = 30.f, spawnDestroyRadius = 90.f;
    int raycastMask = -1, allowToSpawnMask = -1;
};

struct FamilyPrefabs {
    static constexpr int SCREEN_ORDER = 45;  // under the pause and level-up windows

    // The same animal as the player's, and a baby with a rounder, smaller-limbed body.
    static engine::AnimalLooks BabyLooks(engine::AnimalLooks parent);
    static engine::GameObject* BuildMember(const FamilyMemberDesc& desc, const std::string& name);
    // "Consort" and "Baby", once per engine.
    static void RegisterTemplates(const FamilyMemberDesc& mate);

    struct Parts {
        Game::LevelDependentSpawner* mateSpawner = nullptr;
        FamilySpawner* familySpawner = nullptr;
        FamilyController* controller = nullptr;
        FamilyInfoController* screen = nullptr;
        engine::GameObject* canvas = nullptr;
        engine::GameObject* window = nullptr;      // the family screen, built hidden
        engine::GameObject* skinWindow = nullptr;  // the skin menu, built hidden
        engine::Button* close = nullptr;
        engine::Button* closeSkins = nullptr;
        engine::Button* makeFamily = nullptr;
    };
    // The spawners find the player when they wake: build after the player is active.
    static Parts Build(const FamilySpawnerDesc& spawner, engine::Transform* hudCanvas,
                       Game::GameTimeController* time, engine::Button* openButton,
                       Game::PopupController* popups);
};

}  // namespace Mossgrove::Family
