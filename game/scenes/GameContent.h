#pragma once
// The editor values of the open world, its animals and its scenes, read from content/world.json
// and content/animals.json. A missing or malformed value is a ContentError naming the file and
// the field.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/AnimalLooks.h"
#include "game/creatures/DayTimeController.h"
#include "game/scenes/WorldMap.h"

namespace Mossgrove::Data {
class ContentNode;
}

namespace Mossgrove::Scenes {

enum class BotKind { Hostile, Coward, Peaceful };

struct NavSettings {
    float cellSize = 1.f;
    float cellHeight = 0.25f;
    float agentRadius = 0.5f;
    float agentHeight = 1.6f;
    float agentClimb = 0.7f;
    float agentSlope = 38.f;
    int tileSize = 64;
};

struct SkySettings {
    engine::Color tint, horizon, ground;
    engine::Color ambientSky, ambientEquator, ambientGround;
    engine::Color fogColor;
    float fogDensity = 0.003f;
    float sunPitch = 45.f, sunYaw = -35.f;  // degrees
    engine::Color sunColor;
    float sunIntensity = 1.f;
};

// The ground's colours per place; grass colours are blended by how much of each place a spot is.
struct GroundLook {
    engine::Color meadow{0.34f, 0.55f, 0.2f}, meadowDry{0.55f, 0.58f, 0.27f};
    engine::Color forest{0.2f, 0.33f, 0.14f}, forestLitter{0.3f, 0.27f, 0.15f};
    engine::Color upland{0.43f, 0.47f, 0.3f}, uplandRock{0.52f, 0.48f, 0.43f};
    engine::Color marsh{0.3f, 0.38f, 0.18f}, marshMud{0.26f, 0.22f, 0.14f};
    engine::Color beach{0.84f, 0.77f, 0.56f};
    engine::Color path{0.5f, 0.41f, 0.28f};
};

struct WaterLook {
    engine::Color deep, horizon;
    float cellSize = 3.f;
};

// The turning day: its length, the hour a run starts at, and the dusk and night looks (the day's
// are the sky's and the water's).
struct DayNightSettings {
    float dayLength = 480.f;  // seconds of game time
    float startHour = 9.f;
    float maxSunPitch = 62.f;
    Game::DayLook dusk, night;
};

struct CameraSettings {
    float fieldOfView = 55.f;
    float nearPlane = 0.2f, farPlane = 420.f;
    float distance = 6.5f, height = 1.1f, pitch = 16.f;
    float animalCullDistance = 150.f;  // metres: animals and food farther away are not drawn
    float propCullDistance = 260.f;
    float detailCullDistance = 70.f;  // metres: flowers, grass, reeds, bushes
};

struct PlayerSettings {
    std::string name = "Player";
    engine::AnimalLooks looks;
    float life = 20.f, energy = 20.f, mass = 20.f;
    float walkSpeed = 1.6f, trotSpeed = 3.6f, runSpeed = 7.f, swimSpeed = 2.4f;
    float jumpHeight = 1.3f;
    float attackRadius = 0.55f;  // of each attack volume, before the animal's size
    float startLife = 20.f, startAttackStrength = 1.f, startHunterChanceToGetMoreFood = 0.05f;
    std::array<float, 14> phenotype{};  // blend-shape weights 0..100 in the body's order
};

struct GameSettings {
    float scoresMultilplier = 1.f;
    float comboCooldown = 3.f;
    float popupSpeed = 1.f;
    engine::Color xpColor;
    int soundVoices = 10;
};

struct SpawnerSettings {
    std::string name;
    std::vector<std::string> botNames;
    int maxObjectCount = 10;
    float spawnTime = 3.f;
    float spawnMinRadius = 20.f, spawnMaxRadius = 60.f, spawnDestroyRadius = 90.f;
    // Species by the place the player is in and its level (the names are then every species').
    bool byArea = false;
    float extraPerLevel = 0.f;  // more objects per level above the first
    int maxExtra = 0;
};

struct FoodSettings {
    std::string name;
    engine::Color color, leaf;
    float radius = 0.25f;
};

// One kind of animal bot: its looks and its editor values.
struct SpeciesSettings {
    std::string name;  // the pool name, so also the name kill reports carry
    BotKind kind = BotKind::Hostile;
    engine::AnimalLooks looks;
    float speed = 2.f, health = 6.f, damage = 1.f;
    int xp = 10;
    float attackRangeDist = 1.6f, pursueRangeDist = 12.f;
    std::vector<std::string> soundOnGetHit, soundOnDie;
    std::vector<World::Area> areas;  // where it lives
    int level = 1;                   // the player's level it suits best
};

struct WorldContent {
    World::WorldSettings world;
    int chunkCells = 32;  // terrain cells per drawn chunk side
    int propChunks = 4;   // trees and rocks merge into propChunks² meshes
    NavSettings nav;
    SkySettings sky;
    GroundLook ground;
    WaterLook water;
    DayNightSettings dayNight;
    CameraSettings camera;
    PlayerSettings player;
    GameSettings game;
    std::vector<SpawnerSettings> spawners;
    std::vector<FoodSettings> food;
    std::vector<SpeciesSettings> species;
    // The animal bodies of animals.json in file order; a species or the player names one.
    std::vector<engine::AnimalLooks> bodies;

    static constexpr const char* WORLD_FILE = "world.json";
    static constexpr const char* SPECIES_FILE = "animals.json";

    // Reads both files from the content folder; throws Data::ContentError.
    static std::shared_ptr<const WorldContent> Load();
    static WorldContent FromContent(const Data::ContentNode& world, const Data::ContentNode& species);
    // The content read once and kept for the rest of the run (scenes are rebuilt often).
    static std::shared_ptr<const WorldContent> Shared();

    const SpeciesSettings* FindSpecies(const std::string& name) const;
    const engine::AnimalLooks* FindBody(const std::string& name) const;
    // The day's look: the sky, fog, ambient, sun and water as the content gives them.
    Game::DayLook DayLookOfSky() const;
};

const char* BotKindName(BotKind kind);

}  // namespace Mossgrove::Scenes
