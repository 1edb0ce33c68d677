/*
 * Follows the data registry from waking to the end of a run. Loading a scene creates it, it fills
 * its empty assets from the content folder, and it then stays as the one instance while scenes
 * change. The tests check that a second registry gives way to the first, that bad content is
 * reported once and ends the run, and that assets handed over beforehand are left alone. Content
 * and assets must be in place before the component wakes.
 */
#include "game/data/GameData.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "TempContentDir.h"
#include "game/data/MoneyData.h"
#include "game/skills/SkillData.h"

using namespace engine;
using Mossgrove::Data::GameData;

namespace {

// Only registers the scene and does not load it, so a test can prepare content first. Each load of
// this scene makes another registry object.
class Registry : public enginetest::EngineTest {
protected:
    Registry() {
        SceneManager::RegisterScene("menu", [] { GameObject::Create("Registry")->AddComponent<GameData>(); });
    }
};

TEST_F(Registry, WakesWithTheAuthoredAssetsAndSurvivesSceneLoads) {
    SceneManager::LoadScene("menu");
    GameData* data = GameData::Instance();
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->moneyData, nullptr);
    ASSERT_NE(data->skillData, nullptr);
    EXPECT_FALSE(GameData::StartupError().has_value());
    EXPECT_EQ(data->saveData.get(), nullptr);  // the save component registers itself later

    data->moneyData->SetMoney(50);
    SceneManager::RegisterScene("game", [] {});
    // This scene creates nothing, so the registry found afterwards can only be the one carried
    // over, and the 50 coins show that its assets came along.
    SceneManager::LoadScene("game");
    Step();
    EXPECT_EQ(GameData::Instance(), data);
    EXPECT_EQ(GameData::Instance()->moneyData->Money(), 50);
}

TEST_F(Registry, ADuplicateFromAReloadedSceneDestroysItsWholeObject) {
    SceneManager::LoadScene("menu");
    GameData* first = GameData::Instance();
    // Kept to compare with later: the first registry must still hold this very asset, not an equal
    // one loaded again.
    auto money = first->moneyData;
    money->SetMoney(7);

    SceneManager::LoadScene("menu");  // brings a second registry object
    // Destruction is asked for first and carried out later, so a frame passes before counting.
    Step();

    auto all = FindObjectsOfType<GameData>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    EXPECT_EQ(GameData::Instance(), first);
    // The component count above would also be 1 if the duplicate lost only its component. Counting
    // the objects by name shows that the whole object went.
    int registryObjects = 0;
    for (auto& go : Engine::Current().objects())
        if (go->name == "Registry" && !go->destroyRequested()) ++registryObjects;
    EXPECT_EQ(registryObjects, 1);
    EXPECT_EQ(first->moneyData, money);
    EXPECT_EQ(money->Money(), 7);
}

TEST_F(Registry, AssetsComeFromTheContentFolder) {
    // Made before the scene is loaded, because the registry reads its files while waking. Both
    // files are written, as the folder replaces the shipped one and a file not in it counts as
    // missing.
    TempContentDir content;
    content.Write("money.json", R"({"money": 25, "food": 3})");
    content.Write("skills.json", R"({"characters": [
        {"name": "Ash", "charType": "Player", "gender": "Female", "level": 4, "currentXp": 12,
         "skillPointsAvailable": 2, "skillLifePoints": 1, "skillEnergyPoints": 0, "skillAttackPoints": 3,
         "avatarNum": 5},
        {"name": "Fern", "charType": "Consort", "gender": "Male"}]})");
    SceneManager::LoadScene("menu");
    GameData* data = GameData::Instance();
    EXPECT_EQ(data->moneyData->Money(), 25);
    EXPECT_EQ(data->moneyData->Food(), 3);
    ASSERT_EQ(data->skillData->characters->Count(), 2);
    auto player = data->skillData->GetPlayerStats();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Name(), "Ash");
    EXPECT_EQ(player->gender, Mossgrove::Skills::SkillData::Gender::Female);
    EXPECT_EQ(player->Level(), 4);
    EXPECT_EQ(player->CurrentXp(), 12);
    EXPECT_EQ(player->SkillPointsAvailable(), 2);
    EXPECT_EQ(player->LifeSkillPoints(), 1);
    EXPECT_EQ(player->AttackSkillPoints(), 3);
    EXPECT_EQ(player->avatarNum, 5);
    // Records keep the order of the file, so the second entry is at 1. It gives only the name and
    // the two enum values.
    const auto& fern = (*data->skillData->characters)[1];
    EXPECT_EQ(fern->Level(), 1);  // optional numbers default to a fresh record's
    // Fern is the Consort entry, so the answer to this negative question is false.
    EXPECT_FALSE(data->skillData->HasNoCosort());
}

TEST_F(Registry, AMalformedContentFileIsAStartUpErrorThatEndsTheRun) {
    TempContentDir content;
    content.Write("money.json", R"({"money": 10, "food": "three"})");
    content.Write("skills.json", R"({"characters": []})");
    // Starts listening before the load, since the error is logged while the registry wakes.
    enginetest::LogCapture log;
    SceneManager::LoadScene("menu");

    ASSERT_TRUE(GameData::StartupError().has_value());
    EXPECT_EQ(GameData::StartupError()->field(), "food");
    EXPECT_NE(GameData::StartupError()->file().find("money.json"), std::string::npos);
    // Exactly one error is expected, so one bad field must not set off a chain of further
    // messages. The load itself does not throw; the run ends through the quit request.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("money.json: food: expected an integer"), std::string::npos);
    EXPECT_TRUE(Engine::Current().quitRequested());
    // Nothing downstream finds a null asset while the run winds down.
    ASSERT_NE(GameData::Instance()->moneyData, nullptr);
    ASSERT_NE(GameData::Instance()->skillData, nullptr);
}

TEST_F(Registry, AssetsSetBeforeWakingAreKept) {
    // A test or a tool can hand the registry its own assets: wake it on an inactive object.
    auto* go = GameObject::Create("Registry");
    go->SetActive(false);
    auto* data = go->AddComponent<GameData>();
    auto money = std::make_shared<Mossgrove::Data::MoneyData>();
    // Written straight to the field and not through SetMoney. The value 99 is not what matters
    // below, where the pointer is compared.
    money->money = 99;
    data->moneyData = money;
    // The component wakes here, after its asset was set.
    go->SetActive(true);
    EXPECT_EQ(GameData::Instance(), data);
    EXPECT_EQ(data->moneyData, money);
    // This one was left empty and is filled on waking, so each asset is judged by itself: setting
    // one does not stop the other from loading.
    EXPECT_NE(data->skillData, nullptr);
}

}  // namespace
