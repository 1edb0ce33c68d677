#include "game/achievements/AchievementData.h"

#include <map>

#include "game/data/ContentNode.h"

namespace Mossgrove::Data::Achievement {

namespace {
// Content type name -> maker. The concrete achievements add their line here.
std::map<std::string, AchievementData::Maker, std::less<>>& Types() {
    static std::map<std::string, AchievementData::Maker, std::less<>> types;
    return types;
}
}  // namespace

void AchievementData::StartListen(Mossgrove::Game::GameState& state) {
    for (auto& a : achievements)
        if (!a->acquired && a->achievementVal < a->needAchievementVal) a->Listen(state);
}

void AchievementData::StopListen() {
    for (auto& a : achievements) a->Unlisten();
}

void AchievementData::RegisterType(const std::string& type, Maker make) {
    Types()[type] = std::move(make);
}

std::shared_ptr<AchievementData> AchievementData::FromContent(const ContentNode& root) {
    auto asset = std::make_shared<AchievementData>();
    asset->achievementTutorialFinished = root.Bool("achievementTutorialFinished", false);
    for (const ContentNode& e : root.Objects("achievements")) {
        const std::string type = e.String("type");
        auto it = Types().find(type);
        if (it == Types().end()) e.Fail("type", "'" + type + "' is not an achievement type");
        std::shared_ptr<Achievement> a = it->second();
        a->sprite = e.String("sprite", "");
        a->achievementName = e.String("achievementName");
        a->description = e.String("description", "");
        a->reward = e.Int("reward", 0, {0, 1000000000});
        a->needAchievementVal = e.Int("needAchievementVal", {0, 1000000000});
        a->ReadContent(e);
        asset->achievements.push_back(std::move(a));
    }
    return asset;
}

}  // namespace Mossgrove::Data::Achievement
