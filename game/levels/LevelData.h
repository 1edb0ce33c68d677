#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/levels/Level.h"

namespace Mossgrove::Data::Levels {

// Every quest level of the game, in a fixed order (the save file stores the start counts in it).
class LevelData {
public:
    std::vector<std::shared_ptr<Level>> levels;

    LevelData() = default;
    LevelData(const LevelData&) = delete;  // a data asset is shared, never copied
    LevelData& operator=(const LevelData&) = delete;

    Level& operator[](std::size_t index) const { return *levels.at(index); }
    int Count() const { return static_cast<int>(levels.size()); }

    // Picks one of the levels handed out least often (pick(count) gives the index among them,
    // a uniform draw when unset), counts it as handed out and returns it; null without levels.
    Level* ChooseLevel(const std::function<int(int)>& pick = {});

    // Makes an empty level of one concrete type.
    using Maker = std::function<std::shared_ptr<Level>()>;
    // Makes `type` known to FromContent (the built-in types are known from the start).
    static void RegisterType(const std::string& type, Maker make);

    // The authored asset: {"levels": [{"type", "description", "reward", "xpReward",
    // "levelTemplates" (optional), "startedTimes" (optional), and the type's own fields}]}.
    static std::shared_ptr<LevelData> FromContent(const Data::ContentNode& root);
};

}  // namespace Mossgrove::Data::Levels
