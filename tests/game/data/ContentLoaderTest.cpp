/*
 * Checks how content files are found, read and refused. The table of bad files is run through the
 * money or skill loader, and each must end in a ContentError that names the full path, the field
 * and the problem. The remaining tests cover which folder wins when several are set, and how
 * ContentNode treats a field that is absent against one that is present but wrong. The content
 * folder and the environment variable are shared by the process, so tests that change them also
 * clear them.
 */
#include "game/data/ContentLoader.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "TempContentDir.h"
#include "game/data/MoneyData.h"
#include "game/skills/SkillData.h"

using namespace Mossgrove::Data;
using Mossgrove::Skills::SkillData;

namespace {

// One row of the table: what to write, and the three parts of the error expected from it.
struct BadFile {
    const char* name;
    const char* file;
    const char* text;  // nullptr: the file is not there
    // The path to the value, as in characters[1].charType, with places counted from 0. It is empty
    // when the file as a whole is at fault.
    const char* field;
    // Only a part of the message; it is searched for in what().
    const char* problem;
};

class BadContent : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadContent, NamesTheFileAndTheField) {
    const BadFile& c = GetParam();
    TempContentDir content;
    // Straight in the temporary folder, so removing it leaves nothing there.
    ASSERT_TRUE(
        std::filesystem::equivalent(content.dir.parent_path(), std::filesystem::temp_directory_path()));
    // Without this write the folder stays empty, which is how the missing file is made.
    if (c.text) content.Write(c.file, c.text);
    try {
        // The file name picks the loader: money.json goes to MoneyData and other names to
        // SkillData.
        if (std::string(c.file) == "money.json")
            MoneyData::FromContent(ContentLoader::Open(c.file));
        else
            SkillData::FromContent(ContentLoader::Open(c.file));
        // FAIL returns from the test and does not throw, so the handler below does not catch it.
        FAIL() << "no error for " << c.name;
    } catch (const ContentError& e) {
        // The error carries the whole path and not just the name, so a reader can tell which
        // content folder was in use.
        EXPECT_EQ(e.file(), (content.dir / c.file).string());
        EXPECT_EQ(e.field(), c.field);
        EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
}

// Each row has one fault, so the field named can only be that one. 4294967296 is 2^32, whose low
// 32 bits are 0, so the range must be checked before the number is narrowed or it would pass as a
// valid 0. The row names become test names and so must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadContent,
    ::testing::Values(
        BadFile{"Missing", "money.json", nullptr, "", "is missing or cannot be read"},
        BadFile{"NotJson", "money.json", "{\"money\": 1,", "", "is not valid JSON"},
        BadFile{"NotAnObject", "money.json", "[1, 2]", "", "the top level is not an object"},
        BadFile{"MissingField", "money.json", R"({"money": 1})", "food", "is missing"},
        BadFile{"WrongType", "money.json", R"({"money": 1.5, "food": 0})", "money", "expected an integer"},
        BadFile{"TooLarge", "money.json", R"({"money": 4294967296, "food": 0})", "money",
                "outside the 32-bit integer range"},
        BadFile{"NotAList", "skills.json", R"({"characters": {}})", "characters", "expected an array"},
        BadFile{"UnknownEnum", "skills.json",
                R"({"characters": [{"name": "A", "charType": "Player", "gender": "Male"},
                                   {"name": "B", "charType": "Wizard", "gender": "Male"}]})",
                "characters[1].charType", "'Wizard' is not one of Player, Consort, Baby"},
        BadFile{"LevelZero", "skills.json",
                R"({"characters": [{"name": "A", "charType": "Player", "gender": "Male", "level": 0}]})",
                "characters[0].level", "must be at least 1"},
        BadFile{"NegativeMoney", "money.json", R"({"money": -5, "food": 0})", "money",
                "must be 0..1000000000 (is -5)"},
        BadFile{"NegativeSkillPoints", "skills.json",
                R"({"characters": [{"name": "A", "charType": "Player", "gender": "Male",
                                    "skillLifePoints": -3}]})",
                "characters[0].skillLifePoints", "must be 0..100000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentLoader, TheFolderComesFromStartUpThenTheEnvironmentThenTheSourceTree) {
    // The option and the variable both go before the built-in folder, so both are cleared to see
    // it.
    ContentLoader::SetContentDir("");
    ::unsetenv("MOSSGROVE_CONTENT_DIR");
    EXPECT_EQ(ContentLoader::ContentDir(), MOSSGROVE_DEFAULT_CONTENT_DIR);
    // The shipped files load.
    EXPECT_NO_THROW(MoneyData::FromContent(ContentLoader::Open("money.json")));
    EXPECT_NO_THROW(SkillData::FromContent(ContentLoader::Open("skills.json")));

    ::setenv("MOSSGROVE_CONTENT_DIR", "/from/env", 1);
    // The folder was already asked for above, so this also shows that the variable is read again
    // at each call and not remembered.
    EXPECT_EQ(ContentLoader::ContentDir(), "/from/env");
    // The variable is still set here, so the folder given in code must win over it.
    ContentLoader::SetContentDir("/from/option");
    EXPECT_EQ(ContentLoader::ContentDir(), "/from/option");
    EXPECT_EQ(ContentLoader::PathOf("money.json"), "/from/option/money.json");
    // Later tests in the same process would otherwise look in a folder that does not exist.
    ContentLoader::SetContentDir("");
    ::unsetenv("MOSSGROVE_CONTENT_DIR");
}

TEST(ContentNode, OptionalFieldsFallBackOnlyWhenAbsent) {
    auto root =
        ContentNode::Parse("t.json", R"({"a": 2, "f": 0.5, "b": true, "s": "x", "o": {"n": [1, 2]}})");
    EXPECT_EQ(root.Int("a", 9), 2);
    EXPECT_EQ(root.Int("missing", 9), 9);
    EXPECT_FLOAT_EQ(root.Float("f"), 0.5f);
    EXPECT_FLOAT_EQ(root.Float("a"), 2.f);  // an integer is a number
    EXPECT_TRUE(root.Bool("b", false));
    EXPECT_EQ(root.String("s", "y"), "x");
    // The same n that reads well as a list of integers is refused as a single one below, fallback
    // or not.
    EXPECT_EQ(root.Object("o").Ints("n"), (std::vector<int>{1, 2}));
    // Present but wrong is an error, not the fallback.
    try {
        (void)root.Object("o").Int("n", 0);
        FAIL();
    } catch (const ContentError& e) {
        // The path joins the enclosing object's name and the key with a dot.
        EXPECT_EQ(e.field(), "o.n");
    }
}

}  // namespace
