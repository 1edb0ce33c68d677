/*
 * Builds the achievement list from content and switches listening on and off for the whole list.
 * FromContent looks up each entry's type name in the maker table, creates an empty object of that
 * kind, fills the common fields and lets the object read its own. A kind added through
 * RegisterType must therefore be registered before the content that names it is read.
 */
#include "game/achievements/AchievementData.h"

#include <map>

#include "game/achievements/AchievementBabyGrowsUp.h"
#include "game/achievements/AchievementBabyMake.h"
#include "game/achievements/AchievementFoodCount.h"
#include "game/achievements/AchievementGoldCount.h"
#include "game/achievements/AchievementHatBought.h"
#include "game/achievements/AchievementHomeImprovement.h"
#include "game/achievements/AchievementKilled.h"
#include "game/achievements/AchievementPlayerDeath.h"
#include "game/achievements/AchievementPlayerGetLevel.h"
#include "game/achievements/AchievementSkinBought.h"
#include "game/data/ContentNode.h"

namespace Mossgrove::Data::Achievement {

namespace {
template <class T>
std::shared_ptr<Achievement> Make() {
    return std::make_shared<T>();
}

// Content type name -> maker. The ten kinds are in the table from its first use, so no start-up
// order can leave a content entry with "not an achievement type".
std::map<std::string, AchievementData::Maker, std::less<>>& Types() {
    static std::map<std::string, AchievementData::Maker, std::less<>> types{
        {"AchievementBabyGrowsUp", Make<AchievementBabyGrowsUp>},
        {"AchievementBabyMake", Make<AchievementBabyMake>},
        {"AchievementFoodCount", Make<AchievementFoodCount>},
        {"AchievementGoldCount", Make<AchievementGoldCount>},
        {"AchievementHatBought", Make<AchievementHatBought>},
        {"AchievementHomeImprovement", Make<AchievementHomeImprovement>},
        {"AchievementKilled", Make<AchievementKilled>},
        {"AchievementPlayerDeath", Make<AchievementPlayerDeath>},
        {"AchievementPlayerGetLevel", Make<AchievementPlayerGetLevel>},
        {"AchievementSkinBought", Make<AchievementSkinBought>},
    };
    return types;
}
}  // namespace

void AchievementData::StartListen(Mossgrove::Game::GameState& state) {
    // With a threshold of 500, a value of 499 listens and 500 does not. A coin count that is
    // already at 500 here thus keeps waiting for collection even when coins are spent afterwards.
    for (auto& a : achievements)
        if (!a->acquired && a->achievementVal < a->needAchievementVal) a->Listen(state);
}

void AchievementData::StopListen() {
    // Runs over the whole list, as some may have been collected or have reached their threshold
    // since StartListen.
    for (auto& a : achievements) a->Unlisten();
}

void AchievementData::RegisterType(const std::string& type, Maker make) {
    // A name already in the table, built-in ones included, gets the new maker.
    Types()[type] = std::move(make);
}

std::shared_ptr<AchievementData> AchievementData::FromContent(const ContentNode& root) {
    auto asset = std::make_shared<AchievementData>();
    asset->achievementTutorialFinished = root.Bool("achievementTutorialFinished", false);
    for (const ContentNode& e : root.Objects("achievements")) {
        const std::string type = e.String("type");
        auto it = Types().find(type);
        // The next line dereferences the iterator, so this relies on Fail not returning.
        if (it == Types().end()) e.Fail("type", "'" + type + "' is not an achievement type");
        std::shared_ptr<Achievement> a = it->second();
        a->sprite = e.String("sprite", "");
        a->achievementName = e.String("achievementName");
        a->description = e.String("description", "");
        a->reward = e.Int("reward", 0, {0, 1000000000});
        // At least 1: with 0, a value of 0 would already count as reached and StartListen would
        // skip it.
        a->needAchievementVal = e.Int("needAchievementVal", {1, 1000000000});
        a->ReadContent(e);
        asset->achievements.push_back(std::move(a));
    }
    return asset;
}

}  // namespace Mossgrove::Data::Achievement
