#include "game/levels/LevelData.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/core/Random.h"
#include "game/data/ContentNode.h"
#include "game/levels/LevelCollectCoins.h"
#include "game/levels/LevelCollectItems.h"
#include "game/levels/LevelKill.h"
#include "game/levels/LevelRace.h"
#include "game/levels/LevelReachPoint.h"
#include "game/levels/LevelScores.h"
#include "game/levels/LevelScoresTime.h"
#include "game/levels/LevelTutorial.h"

namespace Mossgrove::Data::Levels {

namespace {
template <class T>
std::shared_ptr<Level> Make() {
    return std::make_shared<T>();
}

// Content type name -> maker. The built-in types are in the table from its first use, so no
// start-up order can leave a content entry with "not a level type".
std::map<std::string, LevelData::Maker, std::less<>>& Types() {
    static std::map<std::string, LevelData::Maker, std::less<>> types{
        {"LevelCollectCoins", Make<LevelCollectCoins>},
        {"LevelCollectItems", Make<LevelCollectItems>},
        {"LevelKill", Make<LevelKill>},
        {"LevelRace", Make<LevelRace>},
        {"LevelReachPoint", Make<LevelReachPoint>},
        {"LevelScores", Make<LevelScores>},
        {"LevelScoresTime", Make<LevelScoresTime>},
        {"LevelTutorial", Make<LevelTutorial>},
    };
    return types;
}
}  // namespace

void LevelData::RegisterType(const std::string& type, Maker make) {
    Types()[type] = std::move(make);
}

Level* LevelData::ChooseLevel(const std::function<int(int)>& pick) {
    std::int32_t least = std::numeric_limits<std::int32_t>::max();
    for (const auto& l : levels) least = std::min(least, l->startedTimes);
    std::vector<Level*> candidates;
    for (const auto& l : levels)
        if (l->startedTimes == least) candidates.push_back(l.get());
    if (candidates.empty()) return nullptr;
    const int count = static_cast<int>(candidates.size());
    int index = pick ? pick(count) : engine::Random::Range(0, count);
    index = std::clamp(index, 0, count - 1);
    Level* chosen = candidates[static_cast<std::size_t>(index)];
    // Counted when offered, accepted or not: every level comes round once before any comes twice.
    // A count at the top stays there rather than wrapping below every other.
    if (chosen->startedTimes < std::numeric_limits<std::int32_t>::max()) ++chosen->startedTimes;
    return chosen;
}

std::shared_ptr<LevelData> LevelData::FromContent(const Data::ContentNode& root) {
    auto asset = std::make_shared<LevelData>();
    for (const Data::ContentNode& e : root.Objects("levels")) {
        const std::string type = e.String("type");
        auto it = Types().find(type);
        if (it == Types().end()) e.Fail("type", "'" + type + "' is not a level type");
        std::shared_ptr<Level> level = it->second();
        level->type = type;
        level->description = e.String("description", "");
        level->reward = e.Int("reward", 0, {0, 1000000000});
        level->xpReward = e.Int("xpReward", 0, {0, 1000000000});
        level->startedTimes = e.Int("startedTimes", 0, {0, 1000000000});
        if (e.Has("levelTemplates")) level->levelTemplates = e.Strings("levelTemplates");
        level->ReadContent(e);
        asset->levels.push_back(std::move(level));
    }
    return asset;
}

}  // namespace Mossgrove::Data::Levels
