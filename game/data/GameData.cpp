/*
 * Fills the registry with its assets when it wakes, so that each asset pointer is set even when a
 * content file is bad. Awake claims the instance and LoadContent converts the files one after
 * another; the first ContentError ends that pass. The error is then stored for StartupError, the
 * engine is asked to quit, and default-built assets fill the gaps.
 */
#include "game/data/GameData.h"

#include "engine/core/Log.h"
#include "game/achievements/AchievementData.h"
#include "game/customization/CustomizationData.h"
#include "game/data/ContentLoader.h"
#include "game/data/MoneyData.h"
#include "game/home/HomeData.h"
#include "game/levels/LevelData.h"
#include "game/skills/SkillData.h"
#include "game/upgrades/UpgradeData.h"

namespace Mossgrove::Data {

namespace {
std::optional<ContentError>& LastError() {
    static std::optional<ContentError> error;
    return error;
}
}  // namespace

const std::optional<ContentError>& GameData::StartupError() {
    return LastError();
}

void GameData::Awake() {
    Singleton<GameData>::Awake();
    // A registry that did not become the instance stops here, before it could clear the stored
    // error or read the files again.
    if (!IsInstance()) return;
    LastError().reset();
    try {
        LoadContent();
    } catch (const ContentError& e) {
        LastError() = e;
        engine::Debug::LogError(std::string("Cannot start: ") + e.what());
        engine::Engine::Current().RequestQuit();
    }
    // Never leave a null asset behind: the run is ending, but this frame's callers still read them.
    if (!moneyData) moneyData = std::make_shared<MoneyData>();
    if (!skillData) skillData = std::make_shared<Skills::SkillData>();
    if (!upgradeData) upgradeData = std::make_shared<UpgradeData>();
    if (!customiztionData) customiztionData = std::make_shared<Menu::Customization::CustomizationData>();
    if (!levelData) levelData = std::make_shared<Levels::LevelData>();
    if (!homeData) homeData = std::make_shared<Home::HomeData>();
    if (!achievementData) achievementData = std::make_shared<Achievement::AchievementData>();
}

// A pointer is assigned only after its file is converted, so a throw leaves it null. If
// levels.json is the first to fail, levels, home and achievements stay null for Awake to fill.
void GameData::LoadContent() {
    if (!moneyData) moneyData = MoneyData::FromContent(ContentLoader::Open(MONEY_FILE));
    if (!skillData) skillData = Skills::SkillData::FromContent(ContentLoader::Open(SKILLS_FILE));
    if (!upgradeData) upgradeData = UpgradeData::FromContent(ContentLoader::Open(UPGRADES_FILE));
    if (!customiztionData)
        customiztionData =
            Menu::Customization::CustomizationData::FromContent(ContentLoader::Open(CUSTOMIZATION_FILE));
    if (!levelData) levelData = Levels::LevelData::FromContent(ContentLoader::Open(LEVELS_FILE));
    if (!homeData) homeData = Home::HomeData::FromContent(ContentLoader::Open(HOME_FILE));
    if (!achievementData)
        achievementData = Achievement::AchievementData::FromContent(ContentLoader::Open(ACHIEVEMENTS_FILE));
}

}  // namespace Mossgrove::Data
