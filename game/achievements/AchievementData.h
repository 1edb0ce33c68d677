#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/achievements/Achievement.h"

namespace Mossgrove::Data::Achievement {

// Every achievement of the game, in window order (the save file stores their state in it).
class AchievementData {
public:
    bool achievementTutorialFinished = false;  // saved; nothing reads it
    std::vector<std::shared_ptr<Achievement>> achievements;

    AchievementData() = default;
    AchievementData(const AchievementData&) = delete;  // a data asset is shared, never copied
    AchievementData& operator=(const AchievementData&) = delete;

    // Listens with every achievement that is neither collected nor at its threshold.
    void StartListen(Mossgrove::Game::GameState& state);
    void StopListen();

    // Makes an empty achievement of one concrete kind.
    using Maker = std::function<std::shared_ptr<Achievement>()>;
    // Makes `type` known to FromContent (the built-in kinds are known from the start).
    static void RegisterType(const std::string& type, Maker make);

    // The authored asset: {"achievementTutorialFinished" (optional), "achievements": [{"type",
    // "sprite", "achievementName", "description", "reward", "needAchievementVal", and the kind's
    // own fields}]}.
    static std::shared_ptr<AchievementData> FromContent(const ContentNode& root);
};

}  // namespace Mossgrove::Data::Achievement
