/*
 * Reads the world and species content into one WorldContent and checks each value as it is read.
 * The readers take a ContentNode, a field name, often a fallback and a range, and report bad input
 * through Fail on the node that holds it. FromContent fixes the order: bodies come first because
 * the player and species copy their looks from them, the world size comes before the navmesh
 * limits that depend on it, and spawner names are checked last, when species and food are known.
 * Load builds a new result, and Shared keeps one for everybody.
 */
#include "game/scenes/GameContent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/data/ContentLoader.h"
#include "game/data/ContentNode.h"

namespace Mossgrove::Scenes {

using Data::ContentNode;
using Data::FloatRange;
using Data::IntRange;
using engine::Color;

namespace {

// Ranges wide enough for any world worth playing and narrow enough that nothing downstream
// (heightfield, navmesh, prop loops, voice pool) can overflow, hang or exhaust memory.
constexpr FloatRange COLOUR{0.f, 1.f};
// The lower bound is above zero, so a factor from this range cannot collapse a body or a pattern
// to nothing.
constexpr FloatRange SCALE{0.05f, 20.f};
constexpr FloatRange SPEED{0.f, 100.f};
constexpr FloatRange DISTANCE{0.f, 10000.f};
// Zero is allowed here. Life and health use their own lower bound of 0.01 with this upper one, so
// that no creature starts at zero.
constexpr FloatRange STAT{0.f, 1e6f};
constexpr FloatRange DEGREES{-360.f, 360.f};
// Sets the smallest cell size a world may use: a world 1000 wide needs cells of at least 1000 /
// 4096, about 0.244.
constexpr float MAX_NAV_CELLS_PER_SIDE = 4096.f;
// 16384 tiles, which for a square world means at most 128 per side.
constexpr int MAX_NAV_TILES = 1 << 14;

// The count is checked before indexing; Fail does not return, so v has three or four entries below
// it. Each component must lie in 0 to 1, and a missing alpha becomes 1: 0.2, 0.5, 0.1 is read as
// opaque.
Color ReadColor(const ContentNode& n, std::string_view field) {
    std::vector<float> v = n.Floats(field, COLOUR);
    if (v.size() != 3 && v.size() != 4) n.Fail(field, "a colour is 3 or 4 numbers (r, g, b[, a])");
    return Color(v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.f);
}

// The fallback covers an absent field only. A field that is present but malformed still fails
// instead of quietly turning into the fallback.
Color ReadColor(const ContentNode& n, std::string_view field, const Color& fallback) {
    return n.Has(field) ? ReadColor(n, field) : fallback;
}

// Names are matched with their exact case, and an absent field means Plain. A new pattern needs a
// line here and its name in the message. There is no return after Fail, because Fail does not come
// back.
engine::CoatPattern ReadPattern(const ContentNode& n, std::string_view field) {
    const std::string name = n.String(field, "Plain");
    if (name == "Plain") return engine::CoatPattern::Plain;
    if (name == "Spots") return engine::CoatPattern::Spots;
    if (name == "Stripes") return engine::CoatPattern::Stripes;
    if (name == "Patches") return engine::CoatPattern::Patches;
    n.Fail(field, "unknown coat pattern '" + name + "' (Plain, Spots, Stripes, Patches)");
}

// The lower bound keeps every body measure above zero.
constexpr FloatRange LENGTH{0.001f, 5.f};  // body measures, in units at size 1
constexpr FloatRange ANGLE{-180.f, 180.f};

// One animal body: every proportion and colour the engine builds and paints it from.
engine::AnimalLooks ReadBody(const ContentNode& n) {
    // Proportions and main colours are read without a fallback, so a body has to spell them out.
    // The finer coat values fall back to the defaults of CoatDesc. The "name" field lands in
    // species, which is the key ReadLooks and FindBody search by.
    engine::AnimalLooks a;
    a.species = n.String("name");
    a.size = n.Float("size", SCALE);
    a.bodyLength = n.Float("bodyLength", LENGTH);
    a.bodyRadius = n.Float("bodyRadius", LENGTH);
    a.bodyWidth = n.Float("bodyWidth", LENGTH);
    a.legLength = n.Float("legLength", LENGTH);
    a.legRadius = n.Float("legRadius", LENGTH);
    a.neckLength = n.Float("neckLength", LENGTH);
    a.neckRadius = n.Float("neckRadius", LENGTH);
    a.neckAngle = n.Float("neckAngle", ANGLE);
    a.headRadius = n.Float("headRadius", LENGTH);
    a.snoutLength = n.Float("snoutLength", LENGTH);
    a.snoutRadius = n.Float("snoutRadius", LENGTH);
    a.eyeRadius = n.Float("eyeRadius", LENGTH);
    a.earLength = n.Float("earLength", LENGTH);
    a.earWidth = n.Float("earWidth", LENGTH);
    a.tailLength = n.Float("tailLength", LENGTH);
    a.tailRadius = n.Float("tailRadius", LENGTH);
    a.tailLift = n.Float("tailLift", ANGLE);
    a.eyeColor = ReadColor(n, "eyeColor");
    a.noseColor = ReadColor(n, "noseColor");
    a.footColor = ReadColor(n, "footColor");
    a.mouthColor = ReadColor(n, "mouthColor");
    const ContentNode coat = n.Object("coat");
    engine::CoatDesc& c = a.coat;
    c.pattern = ReadPattern(coat, "pattern");
    c.baseColor = ReadColor(coat, "base");
    c.secondColor = ReadColor(coat, "second");
    c.bellyColor = ReadColor(coat, "belly");
    c.bellyAmount = coat.Float("bellyAmount", c.bellyAmount, {0.f, 1.f});
    c.backDarkening = coat.Float("backDarkening", c.backDarkening, {0.f, 1.f});
    c.patternScale = coat.Float("patternScale", c.patternScale, SCALE);
    // The value is read as a signed int, so the range stops at the largest int and the cast to
    // unsigned cannot change it.
    c.seed = static_cast<std::uint32_t>(
        coat.Int("seed", static_cast<int>(c.seed), {0, std::numeric_limits<int>::max()}));
    c.size = coat.Int("textureSize", c.size, {8, 1024});
    return a;
}

// The named body, resized and recoloured by the entry.
engine::AnimalLooks ReadLooks(const ContentNode& n, const std::string& body, std::uint32_t seed,
                              const std::vector<engine::AnimalLooks>& bodies) {
    // Bodies are found by exact name. The message lists the known names and points at the field
    // the entry uses: species entries name their body in "preset", the player in "species".
    auto it = std::find_if(bodies.begin(), bodies.end(), [&](const auto& b) { return b.species == body; });
    if (it == bodies.end()) {
        std::string known;
        for (const auto& b : bodies) known += (known.empty() ? "" : ", ") + b.species;
        n.Fail(n.Has("preset") ? "preset" : "species", "unknown animal '" + body + "' (" + known + ")");
    }
    // A copy, so resizing and recolouring one animal leaves the shared body as it was for the
    // others.
    engine::AnimalLooks looks = *it;
    // The entry's size multiplies the body's own: a body of size 1.5 with an entry size of 0.8
    // gives 1.2. Without the field the body's size stands.
    looks.size *= n.Float("size", 1.f, SCALE);
    if (n.Has("coat")) {
        ContentNode coat = n.Object("coat");
        looks.coat.pattern = ReadPattern(coat, "pattern");
        // Colours and pattern scale that the entry leaves out keep the body's values, so an entry
        // can change just one of them.
        looks.coat.baseColor = ReadColor(coat, "base", looks.coat.baseColor);
        looks.coat.secondColor = ReadColor(coat, "second", looks.coat.secondColor);
        looks.coat.bellyColor = ReadColor(coat, "belly", looks.coat.bellyColor);
        looks.coat.patternScale = coat.Float("patternScale", looks.coat.patternScale, SCALE);
    }
    // The caller's seed replaces the one read with the body, so animals built on the same body can
    // still differ in their markings.
    looks.coat.seed = seed;
    return looks;
}

// The words are lower case and matched exactly. BotKindName gives the same words back, so the two
// must change together.
BotKind ReadKind(const ContentNode& n) {
    const std::string kind = n.String("kind");
    if (kind == "hostile") return BotKind::Hostile;
    if (kind == "coward") return BotKind::Coward;
    if (kind == "peaceful") return BotKind::Peaceful;
    n.Fail("kind", "unknown bot kind '" + kind + "' (hostile, coward, peaceful)");
}

void ReadWorld(const ContentNode& n, WorldContent& c) {
    // Values the content leaves out keep the defaults already in WorldSettings.
    World::WorldSettings& w = c.world;
    w.seed = static_cast<std::uint32_t>(
        n.Int("seed", static_cast<int>(w.seed), {0, std::numeric_limits<int>::max()}));
    // Has to be read before the radii below, whose upper limits follow from it: a size of 1000
    // allows a lake radius up to 500 and upland, forest and marsh radii up to 250. At the smallest
    // size, 100, those limits are 50 and 25, still above the lower bounds of 1 and 10.
    w.size = n.Float("size", w.size, {100.f, 4096.f});
    w.resolution = n.Int("resolution", w.resolution, {9, 1025});
    w.hillHeight = n.Float("hillHeight", w.hillHeight, {0.f, 500.f});
    w.rimHeight = n.Float("rimHeight", w.rimHeight, {0.f, 1000.f});
    w.waterLevel = n.Float("waterLevel", w.waterLevel, {-500.f, 500.f});
    w.lakeRadius = n.Float("lakeRadius", w.lakeRadius, {1.f, w.size * 0.5f});
    w.riverWidth = n.Float("riverWidth", w.riverWidth, {0.5f, 100.f});
    w.trees = n.Int("trees", w.trees, {0, 20000});
    w.rocks = n.Int("rocks", w.rocks, {0, 20000});
    w.uplandRadius = n.Float("uplandRadius", w.uplandRadius, {10.f, w.size * 0.25f});
    w.uplandHeight = n.Float("uplandHeight", w.uplandHeight, {0.f, 200.f});
    w.forestRadius = n.Float("forestRadius", w.forestRadius, {10.f, w.size * 0.25f});
    w.marshRadius = n.Float("marshRadius", w.marshRadius, {10.f, w.size * 0.25f});
    w.pathWidth = n.Float("pathWidth", w.pathWidth, {0.5f, 20.f});
    w.bushes = n.Int("bushes", w.bushes, {0, 20000});
    w.flowers = n.Int("flowers", w.flowers, {0, 20000});
    w.grass = n.Int("grass", w.grass, {0, 20000});
    w.reeds = n.Int("reeds", w.reeds, {0, 20000});
    c.chunkCells = n.Int("chunkCells", c.chunkCells, {4, 1024});
    c.propChunks = n.Int("propChunks", c.propChunks, {1, 16});
}

// worldSize must already be read and checked. The lower limit for cellSize grows with it: 0.05 for
// a world of 100, about 0.244 for 1000 and 1 for 4096, the largest allowed.
void ReadNav(const ContentNode& n, NavSettings& s, float worldSize) {
    // The navmesh voxelises the whole world: bound the cell count, not only each value.
    s.cellSize = n.Float("cellSize", s.cellSize, {std::max(0.05f, worldSize / MAX_NAV_CELLS_PER_SIDE), 10.f});
    s.cellHeight = n.Float("cellHeight", s.cellHeight, {0.02f, 5.f});
    s.agentRadius = n.Float("agentRadius", s.agentRadius, {0.f, 10.f});
    s.agentHeight = n.Float("agentHeight", s.agentHeight, {0.1f, 20.f});
    s.agentClimb = n.Float("agentClimb", s.agentClimb, {0.f, 20.f});
    s.agentSlope = n.Float("agentSlope", s.agentSlope, {0.f, 90.f});
    s.tileSize = n.Int("tileSize", s.tileSize, {8, 1024});
    // The navmesh addresses its tiles with 14 bits.
    const double perSide = std::ceil(worldSize / (static_cast<double>(s.cellSize) * s.tileSize));
    // Tiles are counted per side and rounded up, so a partly covered tile counts whole. For a
    // world of 1000 with cells of 0.25, a tileSize of 32 makes tiles 8 wide, 125 per side and
    // 15625 in all, which passes. A tileSize of 24 makes them 6 wide, 167 per side and 27889 in
    // all, which fails.
    if (perSide * perSide > MAX_NAV_TILES)
        n.Fail("tileSize", "cuts the world into " +
                               std::to_string(static_cast<long long>(perSide * perSide)) +
                               " navigation tiles, more than " + std::to_string(MAX_NAV_TILES) +
                               "; raise tileSize or cellSize");
}

// No field here has a fallback. These values also serve as the daytime look through DayLookOfSky,
// so a new field usually needs a place there and in ReadDayLook too.
void ReadSky(const ContentNode& n, SkySettings& s) {
    s.tint = ReadColor(n, "tint");
    s.horizon = ReadColor(n, "horizon");
    s.ground = ReadColor(n, "ground");
    s.ambientSky = ReadColor(n, "ambientSky");
    s.ambientEquator = ReadColor(n, "ambientEquator");
    s.ambientGround = ReadColor(n, "ambientGround");
    s.fogColor = ReadColor(n, "fogColor");
    s.fogDensity = n.Float("fogDensity", {0.f, 1.f});
    s.sunPitch = n.Float("sunPitch", {-90.f, 90.f});
    s.sunYaw = n.Float("sunYaw", DEGREES);
    s.sunColor = ReadColor(n, "sunColor");
    s.sunIntensity = n.Float("sunIntensity", {0.f, 10.f});
}

// Reads the same kind of look as the sky section, but with the light under "lightColor" and
// "lightIntensity" and the water colours included. Only skyExposure may be left out, and it is
// then 1.
Game::DayLook ReadDayLook(const ContentNode& n) {
    Game::DayLook l;
    l.skyTint = ReadColor(n, "tint");
    l.skyHorizon = ReadColor(n, "horizon");
    l.skyGround = ReadColor(n, "ground");
    l.ambientSky = ReadColor(n, "ambientSky");
    l.ambientEquator = ReadColor(n, "ambientEquator");
    l.ambientGround = ReadColor(n, "ambientGround");
    l.fog = ReadColor(n, "fogColor");
    l.fogDensity = n.Float("fogDensity", {0.f, 1.f});
    l.light = ReadColor(n, "lightColor");
    l.lightIntensity = n.Float("lightIntensity", {0.f, 10.f});
    l.waterDeep = ReadColor(n, "waterDeep");
    l.waterHorizon = ReadColor(n, "waterHorizon");
    l.skyExposure = n.Float("skyExposure", 1.f, {0.f, 10.f});
    return l;
}

// Reads dusk and night only; the look of the day is put together from the sky and water sections
// by DayLookOfSky.
void ReadDayNight(const ContentNode& n, DayNightSettings& d) {
    d.dayLength = n.Float("dayLength", d.dayLength, {10.f, 86400.f});
    // The upper limit keeps the start below 24, inside a single day.
    d.startHour = n.Float("startHour", d.startHour, {0.f, 23.99f});
    d.maxSunPitch = n.Float("maxSunPitch", d.maxSunPitch, {10.f, 90.f});
    d.dusk = ReadDayLook(n.Object("dusk"));
    d.night = ReadDayLook(n.Object("night"));
}

void ReadCamera(const ContentNode& n, CameraSettings& s) {
    s.fieldOfView = n.Float("fieldOfView", s.fieldOfView, {5.f, 170.f});
    s.nearPlane = n.Float("near", s.nearPlane, {0.01f, 10.f});
    // Read after the near plane, since its lower limit is twice that: with near at 0.1, far must
    // be at least 0.2. This keeps the view depth from being empty or reversed.
    s.farPlane = n.Float("far", s.farPlane, {s.nearPlane * 2.f, 100000.f});
    s.distance = n.Float("distance", s.distance, {0.f, 100.f});
    s.height = n.Float("height", s.height, {-10.f, 100.f});
    s.pitch = n.Float("pitch", s.pitch, {-89.f, 89.f});
    s.animalCullDistance = n.Float("animalCullDistance", s.animalCullDistance, DISTANCE);
    s.propCullDistance = n.Float("propCullDistance", s.propCullDistance, DISTANCE);
    s.detailCullDistance = n.Float("detailCullDistance", s.detailCullDistance, DISTANCE);
}

void ReadPlayer(const ContentNode& n, PlayerSettings& p, const std::vector<engine::AnimalLooks>& bodies) {
    p.name = n.String("name", p.name);
    // The player's coat seed is fixed at 7, while species seeds count up from 11, so the player
    // does not share one with the first species or those after it.
    p.looks = ReadLooks(n, n.String("species"), 7u, bodies);
    p.life = n.Float("life", {0.01f, STAT.hi});
    p.energy = n.Float("energy", STAT);
    p.mass = n.Float("mass", p.mass, {0.01f, 10000.f});
    p.walkSpeed = n.Float("walkSpeed", SPEED);
    p.trotSpeed = n.Float("trotSpeed", SPEED);
    p.runSpeed = n.Float("runSpeed", SPEED);
    p.swimSpeed = n.Float("swimSpeed", SPEED);
    p.jumpHeight = n.Float("jumpHeight", {0.f, 50.f});
    p.attackRadius = n.Float("attackRadius", p.attackRadius, {0.01f, 10.f});
    p.startLife = n.Float("startLife", p.startLife, {0.01f, STAT.hi});
    p.startAttackStrength = n.Float("startAttackStrength", p.startAttackStrength, STAT);
    p.startHunterChanceToGetMoreFood =
        n.Float("startHunterChanceToGetMoreFood", p.startHunterChanceToGetMoreFood, {0.f, 1.f});
    std::vector<float> shape = n.Floats("phenotype", {0.f, 100.f});
    // The length is checked before the copy, because the target has a fixed size and copy writes
    // as many weights as were read.
    if (shape.size() != p.phenotype.size()) n.Fail("phenotype", "needs 14 weights, one per body shape");
    std::copy(shape.begin(), shape.end(), p.phenotype.begin());
}

void ReadGame(const ContentNode& n, GameSettings& g) {
    // The content key has the same spelling as the member, and both sides must match for the value
    // to be picked up.
    g.scoresMultilplier = n.Float("scoresMultilplier", g.scoresMultilplier, {0.f, 1000.f});
    g.comboCooldown = n.Float("comboCooldown", g.comboCooldown, {0.f, 60.f});
    g.popupSpeed = n.Float("popupSpeed", g.popupSpeed, {0.01f, 100.f});
    g.xpColor = ReadColor(n, "xpColor", Color(0.35f, 0.85f, 1.f, 1.f));
    g.soundVoices = n.Int("soundVoices", g.soundVoices, {1, 64});
}

SpawnerSettings ReadSpawner(const ContentNode& n) {
    SpawnerSettings s;
    s.name = n.String("name");
    s.botNames = n.Strings("botNames");
    s.maxObjectCount = n.Int("maxObjectCount", {0, 1000});
    s.spawnTime = n.Float("spawnTime", {0.01f, 3600.f});
    s.spawnMinRadius = n.Float("spawnMinRadius", DISTANCE);
    s.spawnMaxRadius = n.Float("spawnMaxRadius", DISTANCE);
    s.spawnDestroyRadius = n.Float("spawnDestroyRadius", DISTANCE);
    // Equal radii are accepted, which puts the whole spawn band at one distance.
    if (s.spawnMaxRadius < s.spawnMinRadius) n.Fail("spawnMaxRadius", "must not be below spawnMinRadius");
    // The last three fields are optional. Left out, they are false, 0 and 0, so a spawner gets no
    // extra animals from them.
    s.byArea = n.Bool("byArea", false);
    s.extraPerLevel = n.Float("extraPerLevel", 0.f, {0.f, 100.f});
    s.maxExtra = n.Int("maxExtra", 0, {0, 1000});
    return s;
}

// The "name" is the animal's own, under which spawners ask for it, while "preset" picks the body,
// so several species can share one body.
SpeciesSettings ReadSpecies(const ContentNode& n, std::uint32_t seed,
                            const std::vector<engine::AnimalLooks>& bodies) {
    SpeciesSettings s;
    s.name = n.String("name");
    s.kind = ReadKind(n);
    s.looks = ReadLooks(n, n.String("preset"), seed, bodies);
    s.speed = n.Float("speed", SPEED);
    s.health = n.Float("health", {0.01f, STAT.hi});
    s.damage = n.Float("damage", STAT);
    s.xp = n.Int("xp", {0, 1000000});
    s.attackRangeDist = n.Float("attackRangeDist", {0.f, 1000.f});
    s.pursueRangeDist = n.Float("pursueRangeDist", {0.f, 1000.f});
    s.soundOnGetHit = n.Strings("soundOnGetHit");
    s.soundOnDie = n.Strings("soundOnDie");
    // Both sound lists must be present and hold at least one name.
    if (s.soundOnGetHit.empty()) n.Fail("soundOnGetHit", "needs at least one sound name");
    if (s.soundOnDie.empty()) n.Fail("soundOnDie", "needs at least one sound name");
    // Area names are turned into values here, so a misspelt place stops the load instead of
    // leaving an animal without a home. The areas keep the order of the file.
    for (const std::string& area : n.Strings("areas")) {
        const auto a = World::AreaFromName(area);
        if (!a) n.Fail("areas", "unknown place '" + area + "' (meadow, forest, upland, lake, river, marsh)");
        s.areas.push_back(*a);
    }
    if (s.areas.empty()) n.Fail("areas", "needs at least one place the animal lives in");
    s.level = n.Int("level", 1, {1, 100});
    return s;
}

}  // namespace

// The reverse of ReadKind. A value outside the enum gives "?" instead of a null pointer.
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
    const std::vector<ContentNode> bodyNodes = species.Objects("bodies");
    for (const ContentNode& b : bodyNodes) {
        c.bodies.push_back(ReadBody(b));
        // FindBody returns the first match, so if that is not the body just added, an earlier one
        // has the same name. With wolf, fox, wolf, the third search finds the first entry and
        // fails. The pointers are compared after push_back, when the vector is no longer moving
        // its elements.
        if (c.FindBody(c.bodies.back().species) != &c.bodies.back())
            b.Fail("name", "'" + c.bodies.back().species + "' names an earlier body too");
    }
    if (c.bodies.empty()) species.Fail("bodies", "needs at least one animal body");
    ReadWorld(world.Object("world"), c);
    // Takes the world size that ReadWorld has just stored, so these two lines cannot be swapped.
    ReadNav(world.Object("navmesh"), c.nav, c.world.size);
    ReadSky(world.Object("sky"), c.sky);
    // The whole section may be missing, and so may each colour in it; what is missing keeps the
    // default of GroundLook.
    if (world.Has("ground")) {
        const ContentNode g = world.Object("ground");
        GroundLook& l = c.ground;
        l.meadow = ReadColor(g, "meadow", l.meadow);
        l.meadowDry = ReadColor(g, "meadowDry", l.meadowDry);
        l.forest = ReadColor(g, "forest", l.forest);
        l.forestLitter = ReadColor(g, "forestLitter", l.forestLitter);
        l.upland = ReadColor(g, "upland", l.upland);
        l.uplandRock = ReadColor(g, "uplandRock", l.uplandRock);
        l.marsh = ReadColor(g, "marsh", l.marsh);
        l.marshMud = ReadColor(g, "marshMud", l.marshMud);
        l.beach = ReadColor(g, "beach", l.beach);
        l.path = ReadColor(g, "path", l.path);
    }
    ContentNode water = world.Object("water");
    c.water.deep = ReadColor(water, "deep");
    c.water.horizon = ReadColor(water, "horizon");
    c.water.cellSize = water.Float("cellSize", c.water.cellSize, {0.1f, 100.f});
    ReadDayNight(world.Object("dayNight"), c.dayNight);
    ReadCamera(world.Object("camera"), c.camera);
    // Needs c.bodies filled, as the player's looks are copied from one of them.
    ReadPlayer(world.Object("player"), c.player, c.bodies);
    ReadGame(world.Object("game"), c.game);
    for (const ContentNode& s : world.Objects("spawners")) c.spawners.push_back(ReadSpawner(s));
    for (const ContentNode& f : world.Objects("food")) {
        FoodSettings food;
        food.name = f.String("name");
        food.color = ReadColor(f, "color");
        food.leaf = ReadColor(f, "leaf");
        food.radius = f.Float("radius", food.radius, {0.01f, 10.f});
        c.food.push_back(food);
    }
    // Seeds go by position in the file: the first species gets 11, the second 12. Inserting a
    // species ahead of others therefore shifts their seeds and can change their markings.
    std::uint32_t seed = 11;
    for (const ContentNode& s : species.Objects("species"))
        c.species.push_back(ReadSpecies(s, seed++, c.bodies));
    if (c.species.empty()) species.Fail("species", "needs at least one animal");

    // Every name a spawner places must be something the scene can build.
    auto known = [&](const std::string& name) {
        for (const auto& s : c.species)
            if (s.name == name) return true;
        for (const auto& f : c.food)
            if (f.name == name) return true;
        return false;
    };
    // The nodes are fetched again so that an error points at the right spawner. Index i fits both
    // lists because c.spawners was filled from the same list in the same order.
    std::vector<ContentNode> spawnerNodes = world.Objects("spawners");
    for (std::size_t i = 0; i < c.spawners.size(); ++i)
        for (const std::string& name : c.spawners[i].botNames)
            if (!known(name))
                spawnerNodes[i].Fail("botNames", "'" + name + "' is neither a species nor a food item");
    return c;
}

// Opens and checks both files on each call and returns a new, read-only result.
std::shared_ptr<const WorldContent> WorldContent::Load() {
    return std::make_shared<const WorldContent>(
        FromContent(Data::ContentLoader::Open(WORLD_FILE), Data::ContentLoader::Open(SPECIES_FILE)));
}

// Loads on the first call and returns that same object afterwards, so later edits to the files do
// not show through it. If Load throws, the pointer stays empty and the next call tries again.
std::shared_ptr<const WorldContent> WorldContent::Shared() {
    static std::shared_ptr<const WorldContent> shared;
    if (!shared) shared = Load();
    return shared;
}

// Returns null when no body has the name. The pointer leads into the bodies vector, so it is good
// only while this WorldContent lives and the vector is unchanged.
const engine::AnimalLooks* WorldContent::FindBody(const std::string& name) const {
    for (const auto& b : bodies)
        if (b.species == name) return &b;
    return nullptr;
}

// Combines the sky and water sections into the form that dusk and night are read in, so all three
// can be handled alike. skyExposure is not set here and keeps the default of DayLook.
Game::DayLook WorldContent::DayLookOfSky() const {
    Game::DayLook l;
    l.skyTint = sky.tint;
    l.skyHorizon = sky.horizon;
    l.skyGround = sky.ground;
    l.ambientSky = sky.ambientSky;
    l.ambientEquator = sky.ambientEquator;
    l.ambientGround = sky.ambientGround;
    l.fog = sky.fogColor;
    l.fogDensity = sky.fogDensity;
    l.light = sky.sunColor;
    l.lightIntensity = sky.sunIntensity;
    l.waterDeep = water.deep;
    l.waterHorizon = water.horizon;
    return l;
}

// Gives the first species with the name, or null. As with FindBody, the pointer belongs to this
// object and must not outlive it.
const SpeciesSettings* WorldContent::FindSpecies(const std::string& name) const {
    for (const auto& s : species)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace Mossgrove::Scenes
