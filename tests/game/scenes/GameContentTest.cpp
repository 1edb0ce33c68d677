// The world's and the animals' editor values: the shipped files hold a playable world, and every
// kind of bad value stops the start with the file and the field named.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "game/data/ContentError.h"
#include "game/data/ContentLoader.h"
#include "game/data/ContentNode.h"
#include "game/scenes/GameContent.h"

using Mossgrove::Data::ContentError;
using Mossgrove::Data::ContentLoader;
using Mossgrove::Data::ContentNode;
using namespace Mossgrove::Scenes;

namespace {

// Hands back the parsed JSON of a shipped content file, opened through the game's own
// ContentLoader. It returns by value, so a test can change the document freely: the next test
// opens it afresh, and the file on disk stays as it was.
nlohmann::json Shipped(const std::string& file) {
    return ContentLoader::Open(file).json();
}

// Dumps both documents to text and parses them again under the shipped file names, so an edited
// document passes through the same FromContent checks as any other content. Those names matter,
// because the error cases below compare them with ContentError::file(). Both parameters have one
// type, so swapping world and species would still compile.
WorldContent Read(const nlohmann::json& world, const nlohmann::json& species) {
    return WorldContent::FromContent(ContentNode::Parse(WorldContent::WORLD_FILE, world.dump()),
                                     ContentNode::Parse(WorldContent::SPECIES_FILE, species.dump()));
}

TEST(GameContentTest, ShippedWorldIsLargeAndHasTwoSpeciesOfEachKindWithTheirOwnLooks) {
    auto c = WorldContent::Load();
    // A stricter floor than the loader's own. It accepts sizes of 100..4096, so a world of 300
    // would load and still fail here.
    EXPECT_GE(c->world.size, 600.f);
    // The pointers lead into c->species, so c has to live, with that list unchanged, as long as
    // the map is used.
    std::map<BotKind, std::vector<const SpeciesSettings*>> byKind;
    for (const auto& s : c->species) byKind[s.kind].push_back(&s);
    for (BotKind k : {BotKind::Hostile, BotKind::Coward, BotKind::Peaceful}) {
        // ASSERT rather than EXPECT, since the next two lines index entries 0 and 1. For a kind
        // with no species, operator[] adds an empty vector, which fails here with size 0 instead
        // of being read out of range.
        ASSERT_GE(byKind[k].size(), 2u) << BotKindName(k);
        const auto* a = byKind[k][0];
        const auto* b = byKind[k][1];
        EXPECT_NE(a->looks.species, b->looks.species) << BotKindName(k);
        // One difference among the three values is enough: equal health and speed with xp of 5 and
        // 8 passes. Only the first two species of a kind are compared, so a third may repeat one
        // of them.
        EXPECT_TRUE(a->health != b->health || a->speed != b->speed || a->xp != b->xp) << BotKindName(k);
    }
    // Collects the names from all spawners, each held once however many spawners list it. Animals
    // and food share this one set, so a new entry of either sort needs a spawner that names it.
    // The opposite mistake, a spawner naming something that does not exist, is the
    // SpawnerOfNothing case.
    std::set<std::string> placeable;
    for (const auto& s : c->spawners) placeable.insert(s.botNames.begin(), s.botNames.end());
    for (const auto& s : c->species) EXPECT_TRUE(placeable.contains(s.name)) << s.name << " is never spawned";
    for (const auto& f : c->food) EXPECT_TRUE(placeable.contains(f.name)) << f.name << " is never spawned";
}

// The bodies are data: a species takes its body's measures from the file, and a new body there is
// an animal the game can place without a line of engine code.
TEST(GameContentTest, SpeciesAndPlayerAreBuiltFromTheBodiesInTheFile) {
    nlohmann::json world = Shipped(WorldContent::WORLD_FILE);
    nlohmann::json species = Shipped(WorldContent::SPECIES_FILE);
    // A copy of a complete shipped body, so each required field is already there and only the
    // values checked below need changing.
    nlohmann::json moose = species["bodies"][0];
    // The copy must be renamed before it is added, because two bodies of one name are refused (see
    // TwoBodiesOfOneName).
    moose["name"] = "moose";
    moose["legLength"] = 0.9;
    moose["earLength"] = 0.21;
    moose["coat"]["textureSize"] = 64;
    species["bodies"].push_back(moose);
    // The preset picks a body by its name. Without this line the first species would keep its
    // shipped body and the new measures would never reach c.species[0].
    species["species"][0]["preset"] = "moose";
    species["species"][0]["size"] = 2.0;
    // The player is described in the world file but takes its body from the animals file, so this
    // reference crosses from one document to the other.
    world["player"]["species"] = "moose";
    const WorldContent c = Read(world, species);
    ASSERT_NE(c.FindBody("moose"), nullptr);
    const engine::AnimalLooks& first = c.species[0].looks;
    EXPECT_EQ(first.species, "moose");
    EXPECT_FLOAT_EQ(first.legLength, 0.9f);
    EXPECT_FLOAT_EQ(first.earLength, 0.21f);
    // The two sizes multiply, they do not replace each other: with a body size of 1.5 the entry's
    // 2.0 gives 3.0. The local moose still holds the body's own size, as push_back stored a copy.
    EXPECT_FLOAT_EQ(first.size, 2.f * moose["size"].get<float>());  // the entry scales its body
    EXPECT_EQ(first.coat.size, 64);
    EXPECT_FLOAT_EQ(c.player.looks.legLength, 0.9f);
    // Each shipped body has a build of its own.
    const auto shipped = WorldContent::Load();
    // Starting j at i + 1 compares each pair once: three bodies give (0,1), (0,2) and (1,2). What
    // has to differ is the scaled leg length, so bodies with different fields can still clash: a
    // leg of 0.5 at size 1 equals one of 0.25 at size 2.
    for (std::size_t i = 0; i < shipped->bodies.size(); ++i)
        for (std::size_t j = i + 1; j < shipped->bodies.size(); ++j)
            EXPECT_NE(shipped->bodies[i].legLength * shipped->bodies[i].size,
                      shipped->bodies[j].legLength * shipped->bodies[j].size)
                << shipped->bodies[i].species << " and " << shipped->bodies[j].species;
}

// One row of the error table: a single edit that makes the shipped content bad, and where the
// loader must say the fault lies. A row should break one field only, since the test accepts just
// one path.
struct BadCase {
    const char* name;
    const char* file;   // the file the error must name
    const char* field;  // the field path it must name
    // Takes both documents by reference and edits them in place, before they are read. A lambda
    // taking its document by value would spoil a copy, and the test would end at "no error for".
    std::function<void(nlohmann::json& world, nlohmann::json& species)> spoil;
    // Looked for anywhere within the message, so a row can quote the allowed range without
    // repeating the whole wording.
    const char* problem = "";  // a part of the message, when it matters
};

class GameContentErrors : public ::testing::TestWithParam<BadCase> {};

// Spoils fresh copies of both files and expects Read to throw. File and field are compared in
// full, so an error naming only "species[1]" fails a row that expects "species[1].kind".
TEST_P(GameContentErrors, NameTheFileAndTheField) {
    nlohmann::json world = Shipped(WorldContent::WORLD_FILE);
    nlohmann::json species = Shipped(WorldContent::SPECIES_FILE);
    // Kept outside the try block, so that a failure in the edit itself is not taken for the
    // loader's answer.
    GetParam().spoil(world, species);
    try {
        Read(world, species);
        // Reached only if Read accepted the content. FAIL records the failure and returns from the
        // test without throwing, so the catch below does not see it.
        FAIL() << "no error for " << GetParam().name;
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), GetParam().file) << e.what();
        EXPECT_EQ(e.field(), GetParam().field) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().problem), std::string::npos) << e.what();
    }
}

// The indices count from zero and rely on what the shipped files hold: species[3], bodies[2] and
// spawners[1] need at least four species, three bodies and two spawners. Indexing past the end of
// a JSON array here would add null entries instead of failing, and the row would then test
// something else. The first string also becomes the test's name, so it must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameContentErrors,
    ::testing::Values(BadCase{"UnknownKind", "animals.json", "species[1].kind",
                              [](auto&, auto& s) { s["species"][1]["kind"] = "grumpy"; }},
                      BadCase{"UnknownAnimal", "animals.json", "species[0].preset",
                              [](auto&, auto& s) { s["species"][0]["preset"] = "dragon"; }},
                      BadCase{"ColourOfTwoNumbers", "animals.json", "species[2].coat.base",
                              [](auto&, auto& s) {
                                  // Too few numbers is an error of the whole array, so the path
                                  // stops at "base". A single number out of range is named by its
                                  // index instead, as in ColourAboveOne with "sky.tint[1]".
                                  s["species"][2]["coat"]["base"] = nlohmann::json::array({0.1, 0.2});
                              }},
                      BadCase{"UnknownCoat", "animals.json", "species[0].coat.pattern",
                              [](auto&, auto& s) { s["species"][0]["coat"]["pattern"] = "Tartan"; }},
                      BadCase{
                          "NoDeathSound", "animals.json", "species[3].soundOnDie",
                          [](auto&, auto& s) { s["species"][3]["soundOnDie"] = nlohmann::json::array(); }},
                      BadCase{"HealthAsText", "animals.json", "species[0].health",
                              [](auto&, auto& s) { s["species"][0]["health"] = "lots"; }},
                      BadCase{"SpawnerOfNothing", "world.json", "spawners[0].botNames",
                              [](auto& w, auto&) { w["spawners"][0]["botNames"].push_back("Unicorn"); }},
                      BadCase{"ShortPhenotype", "world.json", "player.phenotype",
                              [](auto& w, auto&) {
                                  // Wrong length again names the array itself, while
                                  // PhenotypeAbove100 expects the index of the one bad number.
                                  w["player"]["phenotype"] = nlohmann::json::array({1, 2, 3});
                              }},
                      BadCase{"TinyWorld", "world.json", "world.size",
                              [](auto& w, auto&) { w["world"]["size"] = 20; }},
                      BadCase{"NoSky", "world.json", "sky", [](auto& w, auto&) { w.erase("sky"); }},
                      BadCase{"InnerRadiusOutside", "world.json", "spawners[1].spawnMaxRadius",
                              [](auto& w, auto&) { w["spawners"][1]["spawnMaxRadius"] = 1; }},
                      // Numbers that once hung, overflowed or exhausted memory downstream.
                      BadCase{"WorldOf2Pow31", "world.json", "world.size",
                              [](auto& w, auto&) { w["world"]["size"] = 2147483648.0; },
                              "must be 100..4096 (is 2.14748e+09)"},
                      BadCase{"WorldOf1e9", "world.json", "world.size",
                              [](auto& w, auto&) { w["world"]["size"] = 1e9; }},
                      BadCase{"BillionTrees", "world.json", "world.trees",
                              [](auto& w, auto&) { w["world"]["trees"] = 1000000000; }, "must be 0..20000"},
                      BadCase{"BillionRocks", "world.json", "world.rocks",
                              [](auto& w, auto&) { w["world"]["rocks"] = 1000000000; }},
                      BadCase{"NegativeTrees", "world.json", "world.trees",
                              [](auto& w, auto&) { w["world"]["trees"] = -1; }},
                      BadCase{"BillionVoices", "world.json", "game.soundVoices",
                              [](auto& w, auto&) { w["game"]["soundVoices"] = 1000000000; }},
                      BadCase{"NoVoice", "world.json", "game.soundVoices",
                              [](auto& w, auto&) { w["game"]["soundVoices"] = 0; }},
                      BadCase{"HugeAgent", "world.json", "navmesh.agentRadius",
                              [](auto& w, auto&) { w["navmesh"]["agentRadius"] = 1e30; }},
                      BadCase{"NavCellsFinerThanTheWorldAllows", "world.json", "navmesh.cellSize",
                              [](auto& w, auto&) {
                                  // 4000 is inside the allowed 100..4096, so the size passes by
                                  // itself. Only together with the cell size below is it refused,
                                  // at 4000 / 0.5 = 8000 cells along a side, and the error must
                                  // name the cell size.
                                  w["world"]["size"] = 4000;
                                  w["navmesh"]["cellSize"] = 0.5;
                              }},
                      BadCase{"HugeTile", "world.json", "navmesh.tileSize",
                              [](auto& w, auto&) { w["navmesh"]["tileSize"] = 1 << 30; }},
                      BadCase{"LakeWiderThanTheWorld", "world.json", "world.lakeRadius",
                              [](auto& w, auto&) { w["world"]["lakeRadius"] = 1000; }},
                      BadCase{"FarPlaneInsideNear", "world.json", "camera.far",
                              [](auto& w, auto&) { w["camera"]["far"] = 0.1; }},
                      BadCase{"ColourAboveOne", "world.json", "sky.tint[1]",
                              [](auto& w, auto&) { w["sky"]["tint"][1] = 255; }},
                      BadCase{"PhenotypeAbove100", "world.json", "player.phenotype[3]",
                              [](auto& w, auto&) { w["player"]["phenotype"][3] = 1e6; }},
                      BadCase{"SpawnEveryInstant", "world.json", "spawners[0].spawnTime",
                              [](auto& w, auto&) { w["spawners"][0]["spawnTime"] = 0; }},
                      BadCase{"ThousandsPerSpawner", "world.json", "spawners[0].maxObjectCount",
                              [](auto& w, auto&) { w["spawners"][0]["maxObjectCount"] = 1000000; }},
                      BadCase{"DeadOnArrival", "animals.json", "species[2].health",
                              [](auto&, auto& s) { s["species"][2]["health"] = 0; }},
                      BadCase{"GiantAnimal", "animals.json", "species[1].size",
                              [](auto&, auto& s) { s["species"][1]["size"] = 1e6; }},
                      BadCase{"NegativeXp", "animals.json", "species[0].xp",
                              [](auto&, auto& s) { s["species"][0]["xp"] = -5; }},
                      BadCase{"BodyWithoutLegs", "animals.json", "bodies[2].legLength",
                              [](auto&, auto& s) { s["bodies"][2].erase("legLength"); }},
                      BadCase{"BodyOfNegativeLength", "animals.json", "bodies[1].bodyLength",
                              [](auto&, auto& s) { s["bodies"][1]["bodyLength"] = -1; }},
                      BadCase{"HugeCoatTexture", "animals.json", "bodies[0].coat.textureSize",
                              [](auto&, auto& s) { s["bodies"][0]["coat"]["textureSize"] = 1 << 20; }},
                      BadCase{"TwoBodiesOfOneName", "animals.json", "bodies[1].name",
                              [](auto&, auto& s) { s["bodies"][1]["name"] = s["bodies"][0]["name"]; }},
                      BadCase{"TooManyNavTiles", "world.json", "navmesh.tileSize",
                [](auto& w, auto&) {
                    // Both values are made small together to drive up the number of tiles.
                    // HugeTile names the same field for the opposite reason, so this row also
                    // checks the wording of the message.
                    w["navmesh"]["cellSize"] = 0.25;
                    w["navmesh"]["tileSize"] = 8;
                },
                "navigation tiles"},
        BadCase{"NoBodies", "animals.json", "bodies",
                              [](auto&, auto& s) { s["bodies"] = nlohmann::json::array(); }},
                      BadCase{"PlayerOfNoBody", "world.json", "player.species",
                              [](auto& w, auto&) { w["player"]["species"] = "griffin"; }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
