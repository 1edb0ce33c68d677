/*
 * Builds a GameData registry with small, predictable assets, overwrites their values, and turns
 * them into text that can be compared. InstallAssets fills the registry before SaveData wakes,
 * Scramble replaces the values, and Describe prints them, so the state before and after a restart
 * can be matched as strings. The fixture points the engine at a folder of its own before
 * preferences and the debug file are reopened. Restart destroys the registry but keeps that
 * folder, so the next Boot finds whatever files were left there.
 */
#include "SaveFixture.h"

#include <fmt/format.h>

#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/PlayerPrefs.h"

namespace savetest {

using namespace Mossgrove;
using Skills::SkillData;

// The literal limits below (5, 4, 3) repeat the default counts in Catalogue, and entries at or
// past them get the marker values. With the default 4 skins none is bought; a grown catalogue has
// 5, and skin 4 starts bought. Changing a default count means changing its limit here too, or
// ordinary entries turn into markers.
void InstallAssets(GameData& data, const Catalogue& c) {
    data.upgradeData = std::make_shared<Data::UpgradeData>();
    const char* names[] = {"lifeUpgradeName", "powerUpgrName", "runnerUpgrName", "hunterUpgrName",
                           "economyUpgrName"};
    for (int i = 0; i < c.upgrades; ++i) {
        Data::UpgradeInfo u;
        u.name = i < 5 ? names[i] : fmt::format("extraUpgrade{}", i);
        u.maxUpgradeLevel = 10;
        u.startPrice = 100;
        u.currentUpgradeLevel = i < 5 ? 0 : 9;  // past the first five: a later version's marker
        data.upgradeData->elements.push_back(u);
    }
    auto custom = std::make_shared<Menu::Customization::CustomizationData>();
    for (int i = 0; i < c.skins; ++i) {
        Menu::Customization::Skin s;
        s.price = 100 * i;
        s.bought = s.babyBought = i >= 4;
        custom->skins.push_back(s);
    }
    for (int i = 0; i < c.magic; ++i) {
        Menu::Customization::Dress d;
        d.bought = i >= 3;
        custom->magic.push_back(d);
    }
    for (int i = 0; i < c.hats; ++i) {
        Menu::Customization::Dress d;
        d.bought = i >= 4;
        custom->hats.push_back(d);
    }
    data.customiztionData = custom;
    data.moneyData = std::make_shared<Data::MoneyData>();
    data.levelData = std::make_shared<Data::Levels::LevelData>();
    for (int i = 0; i < c.levels; ++i) {
        auto level = std::make_shared<QuestLevel>();
        level->startedTimes = i >= 3 ? 9 : 0;
        data.levelData->levels.push_back(level);
    }
    // Characters have no count in Catalogue, so a grown catalogue leaves this list as SkillData
    // creates it.
    data.skillData = std::make_shared<SkillData>();
    data.homeData = std::make_shared<Data::Home::HomeData>();
    for (int i = 0; i < c.improvements; ++i) {
        Data::Home::Improvement imp;
        imp.name = fmt::format("improvement{}", i);
        // Types repeat after five entries, so the sixth improvement of a grown catalogue has type
        // 0 again.
        imp.type = static_cast<Data::Home::ImprovementType>(i % 5);
        imp.improveValue = 5;
        imp.bought = i >= 5;
        data.homeData->improvements.push_back(imp);
    }
    data.achievementData = std::make_shared<Data::Achievement::AchievementData>();
    for (int i = 0; i < c.achievements; ++i) {
        auto a = std::make_shared<CountingAchievement>();
        a->needAchievementVal = 10;
        a->achievementVal = i >= 3 ? 9 : 0;
        a->completed = a->acquired = i >= 3;
        data.achievementData->achievements.push_back(a);
    }
}

void Scramble(GameData& data) {
    // One counter runs through upgrades, levels and achievements, so a value loaded into the wrong
    // slot or list shows up. With the default catalogue upgrades get 1 to 5, levels 6 to 8 and
    // achievements 9 to 11.
    int n = 1;
    for (auto& u : *data.upgradeData) u.currentUpgradeLevel = n++;
    auto& c = *data.customiztionData;
    c.firstLaunch = false;
    c.showTutorial = false;
    // The two flags follow different patterns so that swapping them is noticed: of four skins, 1
    // and 3 are bought but only 1 is babyBought.
    for (std::size_t i = 0; i < c.skins.size(); ++i) {
        c.skins[i].bought = i % 2 == 1;
        c.skins[i].babyBought = i % 3 == 1;
    }
    for (std::size_t i = 0; i < c.magic.size(); ++i) c.magic[i].bought = i != 0;
    for (std::size_t i = 0; i < c.hats.size(); ++i) c.hats[i].bought = i == 1 || i == 2;
    // These indices point at entries marked bought just above, so the catalogue needs at least two
    // skins, three hats and two magic entries for them to be in range.
    c.skinCurrentIndex = 1;
    c.hatCurrentIndex = 2;
    c.magicCurrentIndex = 1;
    for (std::size_t k = 0; k < Menu::Customization::Phenotype::COUNT; ++k) c.phenotype[k] = 7 * int(k) + 3;
    data.moneyData->SetMoney(98765);
    data.moneyData->SetFood(-4);  // neither is clamped
    for (auto& l : data.levelData->levels) l->startedTimes = n++;
    // The list replaces the old one instead of adding to it. Its names cover non-ASCII text, a
    // space and an empty string, and its entries cover all three character types used here and
    // both genders.
    auto list = std::make_shared<SkillData::CharacterList>();
    list->Add(std::make_shared<SkillData::CharacterSkills>(
        2, "Лиса", 1, 3, 4, 5, 7, 120, SkillData::CharType::Player, SkillData::Gender::Female));
    list->Add(std::make_shared<SkillData::CharacterSkills>(
        1, "Mate", 0, 2, 2, 1, 5, 40, SkillData::CharType::Consort, SkillData::Gender::Male));
    list->Add(std::make_shared<SkillData::CharacterSkills>(
        3, "Kit one", 2, 0, 3, 0, 3, 10, SkillData::CharType::Baby, SkillData::Gender::Female));
    list->Add(std::make_shared<SkillData::CharacterSkills>(0, "", 0, 1, 0, 0, 2, 0, SkillData::CharType::Baby,
                                                           SkillData::Gender::Male));
    list->Add(std::make_shared<SkillData::CharacterSkills>(
        2, "Kit three", 0, 0, 0, 0, 21, 77, SkillData::CharType::Baby, SkillData::Gender::Male));
    data.skillData->characters = list;
    data.homeData->homeTutorialFinished = true;
    for (std::size_t i = 0; i < data.homeData->improvements.size(); ++i)
        data.homeData->improvements[i].bought = i % 2 == 0;
    data.achievementData->achievementTutorialFinished = true;
    for (auto& a : data.achievementData->achievements) {
        // The flags are worked out from n after the increment. Starting at n = 9, the three
        // achievements get values 9, 10 and 11 while the flags test 10, 11 and 12: completed only,
        // neither, then both.
        a->achievementVal = n++;
        a->completed = n % 2 == 0;
        a->acquired = n % 3 == 0;
    }
}

// Needs every asset to be installed, since the pointers are followed unchecked. Values that
// InstallAssets sets but that are not part of the saved state, such as prices and maximum levels,
// are left out; adding a saved value means adding it here, or comparisons will not notice when it
// is lost.
std::string Describe(const GameData& data) {
    std::string o;
    for (const auto& u : *data.upgradeData)
        o += fmt::format("upgrade {} {}\n", u.name, u.currentUpgradeLevel);
    const auto& c = *data.customiztionData;
    o += fmt::format("firstLaunch {} showTutorial {}\n", c.firstLaunch, c.showTutorial);
    for (const auto& s : c.skins) o += fmt::format("skin {} {}\n", s.bought, s.babyBought);
    for (const auto& m : c.magic) o += fmt::format("magic {}\n", m.bought);
    for (const auto& h : c.hats) o += fmt::format("hat {}\n", h.bought);
    o += fmt::format("current skin {} hat {} magic {}\n", c.skinCurrentIndex, c.hatCurrentIndex,
                     c.magicCurrentIndex);
    // Walks the field table through member pointers, so a field added to FIELDS is printed without
    // a change here.
    for (const auto& f : Menu::Customization::Phenotype::FIELDS)
        o += fmt::format("{} {}\n", f.name, c.phenotype.*f.member);
    o += fmt::format("money {} food {}\n", data.moneyData->money, data.moneyData->food);
    for (const auto& l : data.levelData->levels) o += fmt::format("level {}\n", l->startedTimes);
    // A missing name prints as <null> and an empty one as nothing between the quotes, so the two
    // stay distinct in the text.
    for (const auto& k : *data.skillData->characters)
        o += fmt::format(
            "character '{}' avail {} life {} energy {} attack {} level {} xp {} type {} gender {} avatar "
            "{}\n",
            k->name.value_or("<null>"), k->skillPointsAvailable, k->skillLifePoints, k->skillEnergyPoints,
            k->skillAttackPoints, k->level, k->currentXp, int(k->charType), int(k->gender), k->avatarNum);
    o += fmt::format("homeTutorialFinished {}\n", data.homeData->homeTutorialFinished);
    for (const auto& i : data.homeData->improvements)
        o += fmt::format("improvement {} {}\n", i.name, i.bought);
    o += fmt::format("achievementTutorialFinished {}\n", data.achievementData->achievementTutorialFinished);
    for (const auto& a : data.achievementData->achievements)
        o += fmt::format("achievement {} {} {}\n", a->achievementVal, a->acquired, a->completed);
    return o;
}

SaveTest::SaveTest() {
    // The process id keeps parallel test processes apart, and the test name separates tests within
    // one process.
    dir = fs::temp_directory_path() / ("mossgrove-save-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same id and name may have left, so the test starts
    // with an empty folder.
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Application::SetDataPath(dir.string());
    engine::PlayerPrefs::Reload();
    engine::Debug::ReopenFile();
}

SaveTest::~SaveTest() {
    // Hooks are global, so one set by a test that stopped early would otherwise reach the next
    // test.
    engine::SetAtomicWriteFaultHook(nullptr);
    // The engine is pointed elsewhere and its files are reopened before the folder is deleted.
    engine::Application::SetDataPath("");
    engine::PlayerPrefs::Reload();
    engine::Debug::ReopenFile();
    fs::remove_all(dir);
}

// The assets go in before the object is activated because SaveData loads into them when it wakes.
// A failed ASSERT returns from this function only; the calling test carries on unless it checks
// for the failure.
void SaveTest::Boot(const Catalogue& c) {
    engine::GameObject* go = engine::GameObject::Create("Registry");
    registry.Reset(go);
    go->SetActive(false);  // wake both together, registry first
    auto* gd = go->AddComponent<GameData>();
    InstallAssets(*gd, c);
    go->AddComponent<SaveData>();
    go->SetActive(true);
    ASSERT_EQ(GameData::Instance(), gd);
    ASSERT_TRUE(gd->saveData);
}

void SaveTest::Restart(const Catalogue& c) {
    engine::Destroy(registry.get());
    // The old instance has to be gone before Boot creates another, or the checks there could meet
    // the previous registry; the assertion after the step confirms it.
    Step();
    ASSERT_EQ(GameData::Instance(), nullptr);
    Boot(c);
}

}  // namespace savetest
