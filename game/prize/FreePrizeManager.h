#pragma once
// Once an hour a free handful of coins: the icon fills over the hour with a countdown beside it,
// then the collect button wakes up. The time of the last prize lives in the stored settings, so
// the hour runs on across restarts.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Mossgrove::Prize {

class FreePrizeManager : public engine::Behaviour {
public:
    using Clock = std::chrono::system_clock;
    static constexpr int REWARD_TIME_SECONDS = 3600;
    static constexpr const char* PREFS_KEY = "freePrize";

    int minPrize = 20;
    int maxPrize = 60;  // exclusive
    engine::Ref<engine::Image> imageBackground;
    engine::Ref<engine::Image> freePrizeIcon;
    engine::Ref<engine::Text> timeRewardText;
    engine::Ref<engine::GameObject> rewardObject;
    engine::Ref<engine::Button> getRewardButton;
    engine::Ref<engine::Text> prizeText;
    engine::Ref<engine::Button> closePrizeMenuButton;

    // Every prize paid, with its coins (the trace writes it down).
    static inline engine::Event<int> PrizeCollected;
    // Where "now" comes from; unset is the system clock (tests set it).
    static inline std::function<Clock::time_point()> clock;

    FreePrizeManager() = default;
    FreePrizeManager(const FreePrizeManager& o);

    void Start() override;
    void OnDestroy() override;

    // Pays a prize, stores the moment and saves the game.
    void ShowPrize();
    void SetGUI(float part, const std::string& textTime);
    // One look at the clock: the fill, the countdown and whether the button may be pressed.
    void Refresh();
    bool Ready() const;

    // The moment of the last prize; an hour ago when none is stored (or what is stored cannot
    // be read), so the first prize is ready at once.
    static Clock::time_point LastReward();
    static void SetLastReward(Clock::time_point when);
    static Clock::time_point Now();

    // The stored form: milliseconds since 1970-01-01 UTC as a decimal number. It reads back to the
    // same moment and does not shift with time zones or summer time.
    static std::string Format(Clock::time_point when);
    static std::optional<Clock::time_point> Parse(const std::string& text);
    // "m:ss" for the seconds left, "" at none.
    static std::string Countdown(int secondsLeft);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Routine Timer();
    void HidePrize();
    bool wired_ = false;
};

}  // namespace Mossgrove::Prize
