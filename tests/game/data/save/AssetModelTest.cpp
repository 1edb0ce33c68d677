// The data assets the save file mirrors: the rules they compute and their content files.
#include <gtest/gtest.h>

#include <fstream>

#include "SaveFixture.h"
#include "game/data/ContentLoader.h"
#include "game/data/ContentNode.h"

namespace savetest {
namespace {

using namespace Mossgrove;

// The price has three parts: the start price, the start price times the level, and the start price
// times 0.6f times the level squared, rounded up. At level 2 with a start of 100 that is 100 + 200
// + a hair over 240, so 541.
TEST(UpgradeInfo, PriceGrowsWithTheSquareOfTheLevelRoundedUpInSinglePrecision) {
    Data::UpgradeInfo u;
    u.startPrice = 100;
    const int expected[] = {100, 261, 541, 941, 1461, 2101};  // 261, not 260: 100 * 0.6f is a hair above 60
    for (int level = 0; level < 6; ++level) {
        u.currentUpgradeLevel = level;
        EXPECT_EQ(u.Price(), expected[level]) << "level " << level;
    }
    // The level is still 5 from the loop. Each part is a multiple of the start price, so a start
    // of 0 gives 0 at any such level.
    u.startPrice = 0;
    EXPECT_EQ(u.Price(), 0);

    // Absurd catalogue values wrap like 32-bit integers and never trap.
    struct Case {
        const char* what;
        int level, expected;
    } cases[] = {
        {"the sum passes 2^32: 2e9 + 2e9 + 1.2e9 - 2^32", 1, 905'032'704},
        {"and lands negative: 2e9 + 4e9 + 4.8e9 - 3 * 2^32", 2, -2'084'901'888},
        {"the float part is beyond any int: its low 32 bits count", 40'000, -355'822'592},
        {"the float part is beyond any 64-bit int: it counts nothing", 2'000'000'000, 348'492'800},
    };
    // This start price serves the whole table. In the first row 5,200,000,000 - 4,294,967,296 =
    // 905,032,704, which fits a signed integer. In the last row the whole-number parts, 2e9 +
    // 4e18, still wrap, and their low 32 bits are the 348,492,800 expected.
    u.startPrice = 2'000'000'000;
    for (const Case& c : cases) {
        u.currentUpgradeLevel = c.level;
        EXPECT_EQ(u.Price(), c.expected) << c.what;
    }
}

TEST(HomeData, BonusesSumTheBoughtImprovementsOfOneType) {
    using Data::Home::ImprovementType;
    Data::Home::HomeData home;
    // Sets only the three fields the sum depends on; the others keep their defaults.
    auto add = [&](ImprovementType type, int value, bool bought) {
        Data::Home::Improvement i;
        i.type = type;
        i.improveValue = value;
        i.bought = bought;
        home.improvements.push_back(i);
    };
    add(ImprovementType::Attack, 5, true);
    add(ImprovementType::Attack, 10, true);
    add(ImprovementType::Attack, 100, false);  // not bought: adds nothing
    add(ImprovementType::Life, 7, true);
    // 5 + 10 = 15: the unbought 100 and the 7 of another type are both left out. A type with no
    // entries, as in the last check, sums to 0.
    EXPECT_EQ(home.GetAllValueBonusesOfImprovement(ImprovementType::Attack), 15);
    EXPECT_EQ(home.GetAllValueBonusesOfImprovement(ImprovementType::Life), 7);
    EXPECT_EQ(home.GetAllValueBonusesOfImprovement(ImprovementType::Swim), 0);
}

TEST(UpgradeData, LooksUpByTheExactName) {
    Data::UpgradeData data;
    // Sized once before the pointers below are compared, since growing the list could move its
    // elements.
    data.elements.resize(2);
    data.elements[0].name = "lifeUpgradeName";
    data.elements[1].name = "lifeUpgradeName";
    data.elements[1].currentUpgradeLevel = 3;
    EXPECT_EQ(data.GetUpgradeByName("lifeUpgradeName"), &data.elements[0]) << "the first match";
    // Case counts, and in the next line so does the full length: a name that is only the beginning
    // of an entry does not match.
    EXPECT_EQ(data.GetUpgradeByName("LifeUpgradeName"), nullptr);
    EXPECT_EQ(data.GetUpgradeByName("lifeUpgrade"), nullptr);
}

TEST(AssetContent, TheShippedContentLoads) {
    // Drops a folder set in code, so the files come from the environment's folder or the default
    // one.
    Data::ContentLoader::SetContentDir("");
    const auto upgrades = Data::UpgradeData::FromContent(Data::ContentLoader::Open(GameData::UPGRADES_FILE));
    // The code looks these upgrades up by name, so the shipped list has to hold every one of them.
    for (auto name : Data::UpgradeData::REQUIRED_NAMES)
        EXPECT_NE(upgrades->GetUpgradeByName(name), nullptr) << name;
    const auto custom = Menu::Customization::CustomizationData::FromContent(
        Data::ContentLoader::Open(GameData::CUSTOMIZATION_FILE));
    EXPECT_FALSE(custom->skins.empty());
    EXPECT_FALSE(custom->hats.empty());
    EXPECT_FALSE(custom->magic.empty());
    // Levels, like the achievements below, only have to load; unlike skins, hats, signs and
    // improvements, their lists are not checked for being empty.
    EXPECT_NO_THROW(Data::Levels::LevelData::FromContent(Data::ContentLoader::Open(GameData::LEVELS_FILE)));
    EXPECT_FALSE(Data::Home::HomeData::FromContent(Data::ContentLoader::Open(GameData::HOME_FILE))
                     ->improvements.empty());
    EXPECT_NO_THROW(Data::Achievement::AchievementData::FromContent(
        Data::ContentLoader::Open(GameData::ACHIEVEMENTS_FILE)));
}

TEST(AssetContent, ABadEntryNamesTheFileAndTheField) {
    // Four entries that are sound in themselves, with economyUpgrName left out, so the missing
    // name is the only thing to complain about.
    const std::string five =
        R"({"name": "lifeUpgradeName", "maxUpgradeLevel": 5, "startPrice": 10},
           {"name": "powerUpgrName", "maxUpgradeLevel": 5, "startPrice": 10},
           {"name": "runnerUpgrName", "maxUpgradeLevel": 5, "startPrice": 10},
           {"name": "hunterUpgrName", "maxUpgradeLevel": 5, "startPrice": 10})";
    // The three lists a customization file needs, each with one entry. The outer braces are left
    // off so a case can add one more field before closing the object.
    const std::string oneOfEach = R"("skins": [{"price": 0}], "magic": [{}], "hats": [{}])";
    struct Case {
        const char* what;
        // Each loader returns a type of its own, so the lambdas below drop the result and give the
        // table one common signature.
        std::function<void(const Data::ContentNode&)> load;
        std::string text, message;
    };
    auto upgrades = [](const Data::ContentNode& n) { Data::UpgradeData::FromContent(n); };
    auto custom = [](const Data::ContentNode& n) { Menu::Customization::CustomizationData::FromContent(n); };
    auto home = [](const Data::ContentNode& n) { Data::Home::HomeData::FromContent(n); };
    auto levels = [](const Data::ContentNode& n) { Data::Levels::LevelData::FromContent(n); };
    // Each message holds the file, the path to the field and the start of the problem. With one
    // hat only index 0 is valid, so hatCurrentIndex 1 is already outside. The phenotype case gives
    // eyes alone, and the error names head1, one weight, not a list of all that are absent.
    const std::vector<Case> cases = {
        {"an upgrade the code needs is missing", upgrades, "{\"elements\": [" + five + "]}",
         "a.json: elements: has no upgrade named \"economyUpgrName\""},
        {"a negative price", upgrades,
         R"({"elements": [{"name": "x", "maxUpgradeLevel": 1, "startPrice": -5}]})",
         "a.json: elements[0].startPrice: must not be negative"},
        {"an empty hat list", custom, R"({"skins": [{"price": 0}], "magic": [{}], "hats": []})",
         "a.json: hats: must hold at least one item"},
        {"a current index outside its list", custom, "{" + oneOfEach + R"(, "hatCurrentIndex": 1})",
         "a.json: hatCurrentIndex: is outside its list of 1"},
        {"a phenotype weight missing", custom, "{" + oneOfEach + R"(, "phenotype": {"eyes": 3}})",
         "a.json: phenotype.head1: is missing"},
        {"an unknown stat", home,
         R"({"improvements": [{"name": "pond", "type": "Swimming", "improveValue": 1, "price": 1}]})",
         "a.json: improvements[0].type: 'Swimming' is not one of"},
        {"a level type nobody made", levels, R"({"levels": [{"type": "LevelFly"}]})",
         "a.json: levels[0].type: 'LevelFly' is not a level type"},
    };
    for (const Case& c : cases) {
        // Names the case in a failure, since they share the same lines.
        SCOPED_TRACE(c.what);
        try {
            c.load(Data::ContentNode::Parse("a.json", c.text));
            // Does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const Data::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(AssetContent, RegisteredLevelAndAchievementTypesReadTheirCommonFields) {
    // The type must be registered before the file is read: its name in the file selects the
    // function that makes the level, and a name nobody registered is an error, as LevelFly shows
    // above.
    Data::Levels::LevelData::RegisterType("TestQuest", [] { return std::make_shared<QuestLevel>(); });
    const auto levels = Data::Levels::LevelData::FromContent(Data::ContentNode::Parse(
        "levels.json",
        R"({"levels": [{"type": "TestQuest", "description": "q1", "reward": 50, "xpReward": 20,
                         "levelTemplates": ["crate", "flag"]}]})"));
    ASSERT_EQ(levels->Count(), 1);
    EXPECT_EQ((*levels)[0].description, "q1");
    EXPECT_EQ((*levels)[0].reward, 50);
    EXPECT_EQ((*levels)[0].xpReward, 20);
    // Not given in the file, so a freshly loaded level has not been started yet.
    EXPECT_EQ((*levels)[0].startedTimes, 0);
    EXPECT_EQ((*levels)[0].levelTemplates, (std::vector<std::string>{"crate", "flag"}));

    // Achievements work the same way with a registry of their own: the function makes the object
    // and the loader fills in the fields common to all types.
    Data::Achievement::AchievementData::RegisterType("TestCount",
                                                     [] { return std::make_shared<CountingAchievement>(); });
    const auto achievements = Data::Achievement::AchievementData::FromContent(Data::ContentNode::Parse(
        "achievements.json", R"({"achievements": [{"type": "TestCount", "achievementName": "a1", "reward": 30,
                                                    "needAchievementVal": 5}]})"));
    ASSERT_EQ(achievements->achievements.size(), 1u);
    EXPECT_EQ(achievements->achievements[0]->achievementName, "a1");
    EXPECT_EQ(achievements->achievements[0]->needAchievementVal, 5);
    EXPECT_EQ(achievements->achievements[0]->reward, 30);
}

}  // namespace
}  // namespace savetest
