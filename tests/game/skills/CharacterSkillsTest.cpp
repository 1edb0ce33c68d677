/*
 * Checks the rules of one character record: how experience becomes levels and points, how points
 * are spent, and which events a change raises. AddXp adds the gain and compares the total with
 * NeedXpForLevelUp; when the need is met it takes the need off, raises the level by one and gives
 * one skill point. At builds a record at a chosen level, and EventLog shows which events came and
 * in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/skills/SkillData.h"

using Mossgrove::Skills::SkillData;
using CharacterSkills = SkillData::CharacterSkills;

namespace {

// Records every event of one character as text, in order.
struct EventLog {
    // The handlers keep this pointer and are not removed, so the log must stay where it is and
    // still exist whenever the record raises an event.
    explicit EventLog(CharacterSkills& c) {
        c.LevelChanged.Add([this](int level) { lines.push_back("level " + std::to_string(level)); });
        c.XpChanged.Add([this] { lines.push_back("xp"); });
        c.SkillPointsChanged.Add([this] { lines.push_back("points"); });
    }
    std::vector<std::string> lines;
};

// Leaves points and skills at zero so that only level and experience matter. Any level can be
// given, which lets tests start at or far beyond the end of the table.
CharacterSkills At(int level, int xp) {
    CharacterSkills c(0, "Player", 0, 0, 0, 0, level, xp, SkillData::CharType::Player,
                      SkillData::Gender::Male);
    return c;
}

TEST(CharacterSkills, ANewRecordStartsAtLevelOneWithNothing) {
    CharacterSkills c("Fern", SkillData::CharType::Consort, SkillData::Gender::Female);
    EXPECT_EQ(c.Name(), "Fern");
    EXPECT_EQ(c.Level(), 1);
    EXPECT_EQ(c.CurrentXp(), 0);
    EXPECT_EQ(c.SkillPointsAvailable(), 0);
    EXPECT_EQ(c.avatarNum, 0);
    EXPECT_EQ(c.charType, SkillData::CharType::Consort);
    EXPECT_EQ(c.gender, SkillData::Gender::Female);
}

TEST(CharacterSkills, TheFullConstructorTakesAttackBeforeEnergy) {
    // Life, attack and energy get the different values 1, 2 and 5, because a swap of int arguments
    // would still compile.
    CharacterSkills c(3, "Ash", 4, 1, 2, 5, 7, 60, SkillData::CharType::Baby, SkillData::Gender::Female);
    EXPECT_EQ(c.avatarNum, 3);
    EXPECT_EQ(c.SkillPointsAvailable(), 4);
    EXPECT_EQ(c.LifeSkillPoints(), 1);
    EXPECT_EQ(c.AttackSkillPoints(), 2);
    EXPECT_EQ(c.EnergySkillPoints(), 5);
    EXPECT_EQ(c.Level(), 7);
    EXPECT_EQ(c.CurrentXp(), 60);
    EXPECT_EQ(c.charType, SkillData::CharType::Baby);
}

struct Need {
    int level;
    int xp;
};

class LevelTable : public ::testing::TestWithParam<Need> {};

TEST_P(LevelTable, NeedForTheNextLevel) {
    EXPECT_EQ(At(GetParam().level, 0).NeedXpForLevelUp(), GetParam().xp);
}

// Inside the table the level indexes it; from 20 on the last entry times (level - 20).
INSTANTIATE_TEST_SUITE_P(Levels, LevelTable,
                         ::testing::Values(Need{1, 100}, Need{2, 150}, Need{10, 1200}, Need{19, 6900},
                                           Need{20, 0}, Need{21, 6900}, Need{22, 13800}, Need{30, 69000}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(CharacterSkills, AGainPromotesThenReportsLevelBeforeXp) {
    CharacterSkills c = At(1, 80);
    EventLog log(c);
    c.AddXp(150);  // 230 >= 100
    // 80 + 150 = 230, and taking off level 1's need of 100 leaves 130.
    EXPECT_EQ(c.Level(), 2);
    EXPECT_EQ(c.CurrentXp(), 130);
    EXPECT_EQ(c.SkillPointsAvailable(), 1);
    // The point gained by a rise raises no points event, so a listener learns of it from the level
    // event.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"level 2", "xp"}));

    c.AddXp(30);  // 160 >= 150
    EXPECT_EQ(c.Level(), 3);
    EXPECT_EQ(c.CurrentXp(), 10);
    EXPECT_EQ(c.SkillPointsAvailable(), 2);

    c.AddXp(5);  // short of 225: experience only
    EXPECT_EQ(log.lines.back(), "xp");
    EXPECT_EQ(c.Level(), 3);
}

TEST(CharacterSkills, OneLevelPerGainTheSurplusWaits) {
    CharacterSkills c = At(1, 0);
    // The need is checked once per call: 1000 - 100 leaves 900, although level 2 needs only 150.
    // The next gain makes 901, and 901 - 150 leaves 751.
    c.AddXp(1000);
    EXPECT_EQ(c.Level(), 2);
    EXPECT_EQ(c.CurrentXp(), 900);
    c.AddXp(1);  // the surplus already covers level 2's need
    EXPECT_EQ(c.Level(), 3);
    EXPECT_EQ(c.CurrentXp(), 751);
}

TEST(CharacterSkills, AcrossTheEndOfTheTable) {
    CharacterSkills c = At(19, 6899);
    // Meeting the need exactly is enough: 6899 + 1 equals level 19's 6900 and leaves 0. Level 21
    // also needs 6900, so 5 + 6894 stops one short and the last single point promotes.
    c.AddXp(1);
    EXPECT_EQ(c.Level(), 20);
    EXPECT_EQ(c.CurrentXp(), 0);
    c.AddXp(5);  // level 20 needs nothing: any gain promotes and keeps all of it
    EXPECT_EQ(c.Level(), 21);
    EXPECT_EQ(c.CurrentXp(), 5);
    c.AddXp(6894);
    EXPECT_EQ(c.Level(), 21);
    c.AddXp(1);
    EXPECT_EQ(c.Level(), 22);
    EXPECT_EQ(c.CurrentXp(), 0);
}

TEST(CharacterSkills, NoGainForZeroOrLess) {
    for (int xp : {0, -1, -500}) {
        // The stored 3 already meets a need of 0, so a gain of zero or less has to be turned away
        // before the check for a rise, or it would promote.
        CharacterSkills c = At(20, 3);  // even where the need is 0
        EventLog log(c);
        c.AddXp(xp);
        EXPECT_EQ(c.Level(), 20);
        EXPECT_EQ(c.CurrentXp(), 3);
        EXPECT_TRUE(log.lines.empty()) << xp;
    }
}

TEST(CharacterSkills, HugeValuesFromADamagedSaveDoNotOverflow) {
    // Each value fits an int, but their sum of 4,000,000,000 does not, nor does 6900 times the
    // level. Both results stop at 2,147,483,647, so the subtraction leaves 0.
    CharacterSkills c = At(2'000'000'000, 2'000'000'000);
    EXPECT_EQ(c.NeedXpForLevelUp(), std::numeric_limits<int>::max());
    c.AddXp(2'000'000'000);
    EXPECT_EQ(c.CurrentXp(), 0);  // saturated at the maximum, which meets the saturated need
    EXPECT_EQ(c.Level(), 2'000'000'001);
}

TEST(CharacterSkills, SpendingAPoint) {
    CharacterSkills c = At(1, 0);
    EventLog log(c);
    c.AddSkillPoint(SkillData::Skill::Life);  // none available
    EXPECT_EQ(c.LifeSkillPoints(), 0);
    EXPECT_TRUE(log.lines.empty());

    // Setting the field directly raises no event, so the three lines logged at the end come from
    // the three points spent.
    c.skillPointsAvailable = 3;
    c.AddSkillPoint(SkillData::Skill::Life);
    c.AddSkillPoint(SkillData::Skill::Energy);
    c.AddSkillPoint(SkillData::Skill::Attack);
    c.AddSkillPoint(SkillData::Skill::Attack);  // spent out: ignored
    EXPECT_EQ(c.LifeSkillPoints(), 1);
    EXPECT_EQ(c.EnergySkillPoints(), 1);
    EXPECT_EQ(c.AttackSkillPoints(), 1);
    EXPECT_EQ(c.SkillPointsAvailable(), 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"points", "points", "points"}));
}

TEST(CharacterSkills, ACopyHasEveryFieldButNoHandlers) {
    CharacterSkills c(3, "Ash", 4, 1, 2, 5, 7, 60, SkillData::CharType::Baby, SkillData::Gender::Female);
    int raised = 0;
    c.XpChanged.Add([&] { ++raised; });
    CharacterSkills copy(c);
    EXPECT_EQ(copy.Name(), "Ash");
    EXPECT_EQ(copy.avatarNum, 3);
    EXPECT_EQ(copy.EnergySkillPoints(), 5);
    EXPECT_EQ(copy.Level(), 7);
    EXPECT_EQ(copy.gender, SkillData::Gender::Female);
    // A copied handler would report the copy's changes to a listener of the original, so raised
    // must stay 0.
    copy.AddXp(1);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(copy.XpChanged.Count(), 0u);
}

}  // namespace
