#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Event.h"

namespace Mossgrove::Game {
class GameState;
}
namespace Mossgrove::Data {
class ContentNode;
class MoneyData;
}  // namespace Mossgrove::Data

namespace Mossgrove::Data::Achievement {

// A long-term goal: a value counted across play, a threshold and a coin reward. The value,
// `acquired` and `completed` are saved; the concrete kinds decide what the value follows.
class Achievement {
public:
    std::string sprite;           // name of the icon
    std::string achievementName;  // localization key of the title
    std::string description;      // localization key
    std::int32_t reward = 0;      // coins paid on collection
    std::int32_t needAchievementVal = 0;
    std::int32_t achievementVal = 0;
    bool acquired = false;                 // the reward was collected
    bool completed = false;                // the threshold was reached and Achieved was raised
    engine::Event<Achievement&> Achieved;  // once, when the threshold is first reached

    Achievement() = default;
    Achievement(const Achievement&) = delete;  // a data asset is shared, never copied
    Achievement& operator=(const Achievement&) = delete;
    virtual ~Achievement() = default;

    virtual void Listen(Mossgrove::Game::GameState& state) = 0;
    virtual void Unlisten() = 0;

    // Every achievement reached ("completed") or paid out ("collected"), for the trace.
    static inline engine::Event<const Achievement&, const std::string&> Reported;

    void AchievementAchieved() { Achieved.Invoke(*this); }

    // After each counted event: the first time the value reaches the threshold, marks the
    // achievement completed and announces it. Completed is set before the announcement, so a
    // handler that counts again cannot announce it twice.
    void CheckCompleted();
    // Reached and not yet collected: the value is at the threshold (it can have fallen back).
    bool CanCollect() const { return completed && !acquired && achievementVal >= needAchievementVal; }
    // Pays the reward into the money store and marks it collected; false (nothing paid) unless
    // CanCollect.
    bool Collect(Data::MoneyData& money);

    // Reads the fields of the concrete kind from its content entry; AchievementData reads the
    // common ones. Throws ContentError.
    virtual void ReadContent(const Data::ContentNode& entry) { (void)entry; }
};

}  // namespace Mossgrove::Data::Achievement
