#pragma once
#include <memory>
#include <optional>

#include "engine/core/Ref.h"
#include "game/data/ContentError.h"
#include "game/data/Singleton.h"

// The registry references every data asset; the assets' own folders depend on the registry, so
// it only names them here.
namespace Mossgrove::Data {
class UpgradeData;
class MoneyData;
class SaveData;
}  // namespace Mossgrove::Data
namespace Mossgrove::Data::Levels {
class LevelData;
}
namespace Mossgrove::Data::Home {
class HomeData;
}
namespace Mossgrove::Data::Achievement {
class AchievementData;
}
namespace Mossgrove::Menu::Customization {
class CustomizationData;
}
namespace Mossgrove::Skills {
class SkillData;
}

namespace Mossgrove::Data {

// The persistent registry of the data assets, reached from anywhere through GameData::Instance().
// It survives every scene load, so the assets keep their run-time values for the whole run. The
// save component reads the assets through it when it wakes: it must wake after the registry
// (put it on the registry's object, after GameData).
class GameData : public Singleton<GameData> {
public:
    std::shared_ptr<UpgradeData> upgradeData;
    std::shared_ptr<Menu::Customization::CustomizationData> customiztionData;
    std::shared_ptr<MoneyData> moneyData;
    std::shared_ptr<Levels::LevelData> levelData;
    engine::Ref<SaveData> saveData;  // a component, not an asset
    std::shared_ptr<Skills::SkillData> skillData;
    std::shared_ptr<Home::HomeData> homeData;
    std::shared_ptr<Achievement::AchievementData> achievementData;

    GameData() = default;
    GameData(const GameData& other) = default;

    // Claims the instance and loads every asset not set yet from its content file. A content
    // error is logged, kept in StartupError() and ends the run (the engine is asked to quit);
    // the assets that did load stay usable, the others are left empty (not null).
    void Awake() override;

    // Loads the assets that are still null; throws ContentError.
    void LoadContent();

    // The content error of the last registry that woke, if any.
    static const std::optional<ContentError>& StartupError();

    // Content file names under the content folder.
    static constexpr const char* MONEY_FILE = "money.json";
    static constexpr const char* SKILLS_FILE = "skills.json";
    static constexpr const char* UPGRADES_FILE = "upgrades.json";
    static constexpr const char* CUSTOMIZATION_FILE = "customization.json";
    static constexpr const char* LEVELS_FILE = "levels.json";
    static constexpr const char* HOME_FILE = "home.json";
    static constexpr const char* ACHIEVEMENTS_FILE = "achievements.json";
};

}  // namespace Mossgrove::Data
