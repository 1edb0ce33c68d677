#include "game/scenes/GameContent.h"

#include <algorithm>

#include "game/data/ContentLoader.h"
#include "game/data/ContentNode.h"

namespace Mossgrove::Scenes {

using Data::ContentNode;
using engine::Color;

namespace {

Color ReadColor(const ContentNode& n, std::string_view field) {
    std::vector<float> v = n.Floats(field);
    if (v.size() != 3 && v.size() != 4) n.Fail(field, "a colour is 3 or 4 numbers (r, g, b[, a])");
    return Color(v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.f);
}

Color ReadColor(const ContentNode& n, std::string_view field, const Color& fallback) {
    return n.Has(field) ? ReadColor(n, field) : fallback;
}

engine::CoatPattern ReadPattern(const ContentNode& n, std::string_view field) {
    const std::string name = n.String(field, "Plain");
    if (name == "Plain") return engine::CoatPattern::Plain;
    if (name == "Spots") return engine::CoatPattern::Spots;
    if (name == "Stripes") return engine::CoatPattern::Stripes;
    if (name == "Patches") return engine::CoatPattern::Patches;
    n.Fail(field, "unknown coat pattern '" + name + "' (Plain, Spots, Stripes, Patches)");
}

// The species preset, resized and recoloured by the entry.
engine::AnimalLooks ReadLooks(const ContentNode& n, const std::string& preset, std::uint32_t seed) {
    const auto& names = engine::AnimalLooks::PresetNames();
    if (std::find(names.begin(), names.end(), preset) == names.end()) {
        std::string known;
        for (const auto& s : names) known += (known.empty() ? "" : ", ") + s;
        n.Fail(n.Has("preset") ? "preset" : "species", "unknown animal '" + preset + "' (" + known + ")");
    }
    engine::AnimalLooks looks = engine::AnimalLooks::Preset(preset);
    looks.size *= n.Float("size", 1.f);
    if (n.Has("coat")) {
        ContentNode coat = n.Object("coat");
        looks.coat.pattern = ReadPattern(coat, "pattern");
        looks.coat.baseColor = ReadColor(coat, "base", looks.coat.baseColor);
        looks.coat.secondColor = ReadColor(coat, "second", looks.coat.secondColor);
        looks.coat.bellyColor = ReadColor(coat, "belly", looks.coat.bellyColor);
        looks.coat.patternScale = coat.Float("patternScale", looks.coat.patternScale);
    }
    looks.coat.seed = seed;
    return looks;
}

BotKind ReadKind(const ContentNode& n) {
    const std::string kind = n.String("kind");
    if (kind == "hostile") return BotKind::Hostile;
    if (kind == "coward") return BotKind::Coward;
    if (kind == "peaceful") return BotKind::Peaceful;
    n.Fail("kind", "unknown bot kind '" + kind + "' (hostile, coward, peaceful)");
}

void ReadWorld(const ContentNode& n, WorldContent& c) {
    World::WorldSettings& w = c.world;
    w.seed = static_cast<std::uint32_t>(n.Int("seed", static_cast<int>(w.seed)));
    w.size = n.Float("size", w.size);
    w.resolution = n.Int("resolution", w.resolution);
    w.hillHeight = n.Float("hillHeight", w.hillHeight);
    w.rimHeight = n.Float("rimHeight", w.rimHeight);
    w.waterLevel = n.Float("waterLevel", w.waterLevel);
    w.lakeRadius = n.Float("lakeRadius", w.lakeRadius);
    w.riverWidth = n.Float("riverWidth", w.riverWidth);
    w.trees = n.Int("trees", w.trees);
    w.rocks = n.Int("rocks", w.rocks);
    if (w.size < 100.f) n.Fail("size", "the world must be at least 100 units across");
    if (w.resolution < 9 || w.resolution > 1025) n.Fail("resolution", "must be 9..1025 samples per side");
    c.chunkCells = n.Int("chunkCells", c.chunkCells);
    c.propChunks = n.Int("propChunks", c.propChunks);
    if (c.chunkCells < 4) n.Fail("chunkCells", "must be at least 4");
    if (c.propChunks < 1 || c.propChunks > 16) n.Fail("propChunks", "must be 1..16");
}

void ReadNav(const ContentNode& n, NavSettings& s) {
    s.cellSize = n.Float("cellSize", s.cellSize);
    s.cellHeight = n.Float("cellHeight", s.cellHeight);
    s.agentRadius = n.Float("agentRadius", s.agentRadius);
    s.agentHeight = n.Float("agentHeight", s.agentHeight);
    s.agentClimb = n.Float("agentClimb", s.agentClimb);
    s.agentSlope = n.Float("agentSlope", s.agentSlope);
    s.tileSize = n.Int("tileSize", s.tileSize);
    if (!(s.cellSize > 0.f)) n.Fail("cellSize", "must be positive");
}

void ReadSky(const ContentNode& n, SkySettings& s) {
    s.tint = ReadColor(n, "tint");
    s.horizon = ReadColor(n, "horizon");
    s.ground = ReadColor(n, "ground");
    s.ambientSky = ReadColor(n, "ambientSky");
    s.ambientEquator = ReadColor(n, "ambientEquator");
    s.ambientGround = ReadColor(n, "ambientGround");
    s.fogColor = ReadColor(n, "fogColor");
    s.fogDensity = n.Float("fogDensity");
    s.sunPitch = n.Float("sunPitch");
    s.sunYaw = n.Float("sunYaw");
    s.sunColor = ReadColor(n, "sunColor");
    s.sunIntensity = n.Float("sunIntensity");
}

void ReadCamera(const ContentNode& n, CameraSettings& s) {
    s.fieldOfView = n.Float("fieldOfView", s.fieldOfView);
    s.nearPlane = n.Float("near", s.nearPlane);
    s.farPlane = n.Float("far", s.farPlane);
    s.distance = n.Float("distance", s.distance);
    s.height = n.Float("height", s.height);
    s.pitch = n.Float("pitch", s.pitch);
    s.animalCullDistance = n.Float("animalCullDistance", s.animalCullDistance);
    s.propCullDistance = n.Float("propCullDistance", s.propCullDistance);
}

void ReadPlayer(const ContentNode& n, PlayerSettings& p) {
    p.name = n.String("name", p.name);
    p.looks = ReadLooks(n, n.String("species"), 7u);
    p.life = n.Float("life");
    p.energy = n.Float("energy");
    p.mass = n.Float("mass", p.mass);
    p.walkSpeed = n.Float("walkSpeed");
    p.trotSpeed = n.Float("trotSpeed");
    p.runSpeed = n.Float("runSpeed");
    p.swimSpeed = n.Float("swimSpeed");
    p.jumpHeight = n.Float("jumpHeight");
    p.attackRadius = n.Float("attackRadius", p.attackRadius);
    p.startLife = n.Float("startLife", p.startLife);
    p.startAttackStrength = n.Float("startAttackStrength", p.startAttackStrength);
    p.startHunterChanceToGetMoreFood =
        n.Float("startHunterChanceToGetMoreFood", p.startHunterChanceToGetMoreFood);
    std::vector<float> shape = n.Floats("phenotype");
    if (shape.size() != p.phenotype.size()) n.Fail("phenotype", "needs 14 weights, one per body shape");
    std::copy(shape.begin(), shape.end(), p.phenotype.begin());
}

void ReadGame(const ContentNode& n, GameSettings& g) {
    g.scoresMultilplier = n.Float("scoresMultilplier", g.scoresMultilplier);
    g.comboCooldown = n.Float("comboCooldown", g.comboCooldown);
    g.popupSpeed = n.Float("popupSpeed", g.popupSpeed);
    g.xpColor = ReadColor(n, "xpColor", Color(0.35f, 0.85f, 1.f, 1.f));
    g.soundVoices = n.Int("soundVoices", g.soundVoices);
    if (g.soundVoices < 1) n.Fail("soundVoices", "needs at least one voice");
}

SpawnerSettings ReadSpawner(const ContentNode& n) {
    SpawnerSettings s;
    s.name = n.String("name");
    s.botNames = n.Strings("botNames");
    s.maxObjectCount = n.Int("maxObjectCount");
    s.spawnTime = n.Float("spawnTime");
    s.spawnMinRadius = n.Float("spawnMinRadius");
    s.spawnMaxRadius = n.Float("spawnMaxRadius");
    s.spawnDestroyRadius = n.Float("spawnDestroyRadius");
    if (!(s.spawnTime > 0.f)) n.Fail("spawnTime", "must be positive");
    if (s.spawnMaxRadius < s.spawnMinRadius) n.Fail("spawnMaxRadius", "must not be below spawnMinRadius");
    return s;
}

SpeciesSettings ReadSpecies(const ContentNode& n, std::uint32_t seed) {
    SpeciesSettings s;
    s.name = n.String("name");
    s.kind = ReadKind(n);
    s.looks = ReadLooks(n, n.String("preset"), seed);
    s.speed = n.Float("speed");
    s.health = n.Float("health");
    s.damage = n.Float("damage");
    s.xp = n.Int("xp");
    s.attackRangeDist = n.Float("attackRangeDist");
    s.pursueRangeDist = n.Float("pursueRangeDist");
    s.soundOnGetHit = n.Strings("soundOnGetHit");
    s.soundOnDie = n.Strings("soundOnDie");
    if (!(s.health > 0.f)) n.Fail("health", "must be positive");
    if (s.soundOnGetHit.empty()) n.Fail("soundOnGetHit", "needs at least one sound name");
    if (s.soundOnDie.empty()) n.Fail("soundOnDie", "needs at least one sound name");
    return s;
}

}  // namespace

const char* BotKindName(BotKind kind) {
    switch (kind) {
        case BotKind::Hostile:
            return "hostile";
        case BotKind::Coward:
            return "coward";
        case BotKind::Peaceful:
            return "peaceful";
    }
    return "?";
}

WorldContent WorldContent::FromContent(const ContentNode& world, const ContentNode& species) {
    WorldContent c;
    ReadWorld(world.Object("world"), c);
    ReadNav(world.Object("navmesh"), c.nav);
    ReadSky(world.Object("sky"), c.sky);
    ContentNode water = world.Object("water");
    c.water.deep = ReadColor(water, "deep");
    c.water.horizon = ReadColor(water, "horizon");
    c.water.cellSize = water.Float("cellSize", c.water.cellSize);
    ReadCamera(world.Object("camera"), c.camera);
    ReadPlayer(world.Object("player"), c.player);
    ReadGame(world.Object("game"), c.game);
    for (const ContentNode& s : world.Objects("spawners")) c.spawners.push_back(ReadSpawner(s));
    for (const ContentNode& f : world.Objects("food")) {
        FoodSettings food;
        food.name = f.String("name");
        food.color = ReadColor(f, "color");
        food.leaf = ReadColor(f, "leaf");
        food.radius = f.Float("radius", food.radius);
        c.food.push_back(food);
    }
    std::uint32_t seed = 11;
    for (const ContentNode& s : species.Objects("species")) c.species.push_back(ReadSpecies(s, seed++));
    if (c.species.empty()) species.Fail("species", "needs at least one animal");

    // Every name a spawner places must be something the scene can build.
    auto known = [&](const std::string& name) {
        for (const auto& s : c.species)
            if (s.name == name) return true;
        for (const auto& f : c.food)
            if (f.name == name) return true;
        return false;
    };
    std::vector<ContentNode> spawnerNodes = world.Objects("spawners");
    for (std::size_t i = 0; i < c.spawners.size(); ++i)
        for (const std::string& name : c.spawners[i].botNames)
            if (!known(name))
                spawnerNodes[i].Fail("botNames", "'" + name + "' is neither a species nor a food item");
    return c;
}

std::shared_ptr<const WorldContent> WorldContent::Load() {
    return std::make_shared<const WorldContent>(
        FromContent(Data::ContentLoader::Open(WORLD_FILE), Data::ContentLoader::Open(SPECIES_FILE)));
}

std::shared_ptr<const WorldContent> WorldContent::Shared() {
    static std::shared_ptr<const WorldContent> shared;
    if (!shared) shared = Load();
    return shared;
}

const SpeciesSettings* WorldContent::FindSpecies(const std::string& name) const {
    for (const auto& s : species)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace Mossgrove::Scenes
