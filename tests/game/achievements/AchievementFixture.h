#pragma once
// The registry with a player record and a game state, and achievements made from content
// entries the way the game loads them.
#include <memory>
#include <string>

#include "game/achievements/Achievement.h"
#include "game/achievements/AchievementData.h"
#include "game/data/ContentNode.h"
#include "game/hud/HudFixture.h"

namespace achievementtest {

using Mossgrove::Data::Achievement::Achievement;
using Mossgrove::Data::Achievement::AchievementData;

class AchievementTest : public hudtest::FlowTest {
protected:
    AchievementTest() { data->achievementData = std::make_shared<AchievementData>(); }

    // One achievement of `type` in the registry's list; `extra` adds fields to its entry.
    std::shared_ptr<Achievement> Add(const std::string& type, int need, int reward = 10,
                                     const std::string& extra = "") {
        const std::string text = R"({"achievements": [{"type": ")" + type +
                                 R"(", "achievementName": "ach.test", "needAchievementVal": )" +
                                 std::to_string(need) + R"(, "reward": )" + std::to_string(reward) + extra +
                                 "}]}";
        auto loaded = AchievementData::FromContent(Mossgrove::Data::ContentNode::Parse("test.json", text));
        auto a = loaded->achievements.at(0);
        data->achievementData->achievements.push_back(a);
        return a;
    }
    // The game state through its first frame: the listeners start.
    void StartLevel() {
        MakeState();
        Step(kDt);
    }
    Mossgrove::Data::MoneyData& Money() { return *data->moneyData; }
};

}  // namespace achievementtest
