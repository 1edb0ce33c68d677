/*
 * Checks the lookups SkillData makes by type over its character list. They hand back the shared
 * records themselves, so the tests compare pointers rather than names.
 */
#include "game/skills/SkillData.h"

#include <gtest/gtest.h>

using Mossgrove::Skills::SkillData;
using CharType = SkillData::CharType;
using Gender = SkillData::Gender;

namespace {

std::shared_ptr<SkillData::CharacterSkills> Make(const char* name, CharType type) {
    return std::make_shared<SkillData::CharacterSkills>(name, type, Gender::Male);
}

TEST(SkillData, AnEmptyListHasNoPlayerAndNoConsort) {
    SkillData data;
    EXPECT_EQ(data.GetPlayerStats(), nullptr);
    // True when the list holds no Consort record, which includes an empty list.
    EXPECT_TRUE(data.HasNoCosort());
    EXPECT_TRUE(data.GetCharsOfType(CharType::Baby).empty());
}

TEST(SkillData, LookupsByTypeKeepListOrder) {
    SkillData data;
    auto babyA = Make("A", CharType::Baby);
    auto player = Make("P", CharType::Player);
    auto mate = Make("M", CharType::Consort);
    auto babyB = Make("B", CharType::Baby);
    // Two players and two babies, with other records between the babies, show the order: P must
    // win over P2, and A must come before B.
    data.characters->AddRange(std::vector{babyA, player, mate, babyB, Make("P2", CharType::Player)});

    EXPECT_EQ(data.GetPlayerStats(), player);  // the first player record
    EXPECT_FALSE(data.HasNoCosort());
    auto babies = data.GetCharsOfType(CharType::Baby);
    ASSERT_EQ(babies.size(), 2u);
    EXPECT_EQ(babies[0], babyA);
    EXPECT_EQ(babies[1], babyB);
    // A new list: changing it leaves the asset alone.
    babies.clear();
    EXPECT_EQ(data.characters->Count(), 5);
}

}  // namespace
