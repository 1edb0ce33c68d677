/*
 * Checks how the controller finds the player's record and passes experience to records. On its
 * first frame it takes the skill data from the registry and keeps a shared pointer to the player
 * record, which AddXpToPlayer then uses. The fixture therefore sets up the registry and its player
 * before any controller is made.
 */
#include "game/skills/SkillController.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "game/data/GameData.h"

using namespace engine;
using Mossgrove::Skills::SkillController;
using Mossgrove::Skills::SkillData;

namespace {

class SkillControllerTest : public enginetest::EngineTest {
protected:
    SkillControllerTest() {
        data = GameObject::Create("Registry")->AddComponent<Mossgrove::Data::GameData>();
        player = std::make_shared<SkillData::CharacterSkills>("Player", SkillData::CharType::Player,
                                                              SkillData::Gender::Male);
        data->skillData->characters->Add(player);
    }
    Mossgrove::Data::GameData* data;
    std::shared_ptr<SkillData::CharacterSkills> player;
};

TEST_F(SkillControllerTest, TakesThePlayerRecordOnItsFirstFrameAndKeepsIt) {
    auto* controller = GameObject::Create("Skills")->AddComponent<SkillController>();
    EXPECT_EQ(controller->playerSkills, nullptr);  // not before its first frame
    Step();
    EXPECT_EQ(controller->skills, data->skillData);
    EXPECT_EQ(controller->playerSkills, player);

    controller->AddXpToPlayer(120);
    EXPECT_EQ(player->Level(), 2);
    EXPECT_EQ(player->CurrentXp(), 20);

    // A load replaces the list; the controller stays with the record it took.
    data->skillData->characters = std::make_shared<SkillData::CharacterList>();
    data->skillData->characters->Add(std::make_shared<SkillData::CharacterSkills>(
        "New", SkillData::CharType::Player, SkillData::Gender::Male));
    // 20 + 10 makes 30 on the old record, although the list no longer holds it.
    controller->AddXpToPlayer(10);
    EXPECT_EQ(player->CurrentXp(), 30);

    SkillData::CharacterSkills baby("Kit", SkillData::CharType::Baby, SkillData::Gender::Female);
    // The record is passed in directly and need not be in the registry's list. 100 is exactly
    // level 1's need, so it rises.
    controller->AddXpToCharacter(baby, 100);
    EXPECT_EQ(baby.Level(), 2);
}

}  // namespace
