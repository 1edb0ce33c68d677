#include "game/levels/LevelData.h"

#include <map>

#include "game/data/ContentNode.h"

namespace Mossgrove::Data::Levels {

namespace {
// Content type name -> maker. The concrete level types add their line here.
std::map<std::string, LevelData::Maker, std::less<>>& Types() {
    static std::map<std::string, LevelData::Maker, std::less<>> types;
    return types;
}
}  // namespace

void LevelData::RegisterType(const std::string& type, Maker make) {
    Types()[type] = std::move(make);
}

std::shared_ptr<LevelData> LevelData::FromContent(const Data::ContentNode& root) {
    auto asset = std::make_shared<LevelData>();
    for (const Data::ContentNode& e : root.Objects("levels")) {
        const std::string type = e.String("type");
        auto it = Types().find(type);
        if (it == Types().end()) e.Fail("type", "'" + type + "' is not a level type");
        std::shared_ptr<Level> level = it->second();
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
