/*
 * Runs the hourly coin prize from one stored moment, the time of the last payout. Timer calls
 * Refresh about once a second to compare that moment with the clock and update the fill, the
 * countdown and the button. A press goes to ShowPrize, which checks the time again, restarts the
 * hour, pays, announces and saves. No running count is kept, so a late tick causes no drift.
 */
#include "game/prize/FreePrizeManager.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/data/SaveData.h"

namespace Mossgrove::Prize {

using namespace std::chrono;

// Leaves out wired_: a copy has no listeners of its own until its Start adds them.
FreePrizeManager::FreePrizeManager(const FreePrizeManager& o)
    : engine::Behaviour(o),
      minPrize(o.minPrize),
      maxPrize(o.maxPrize),
      imageBackground(o.imageBackground),
      freePrizeIcon(o.freePrizeIcon),
      timeRewardText(o.timeRewardText),
      rewardObject(o.rewardObject),
      getRewardButton(o.getRewardButton),
      prizeText(o.prizeText),
      closePrizeMenuButton(o.closePrizeMenuButton) {}

void FreePrizeManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(imageBackground);
    map.Remap(freePrizeIcon);
    map.Remap(timeRewardText);
    map.Remap(rewardObject);
    map.Remap(getRewardButton);
    map.Remap(prizeText);
    map.Remap(closePrizeMenuButton);
}

void FreePrizeManager::Start() {
    if (auto* b = getRewardButton.get()) b->onClick.AddListener(this, &FreePrizeManager::ShowPrize);
    if (auto* b = closePrizeMenuButton.get()) b->onClick.AddListener(this, &FreePrizeManager::HidePrize);
    wired_ = true;
    StartCoroutine(Timer());
}

void FreePrizeManager::OnDestroy() {
    StopAllCoroutines();
    // An object destroyed before Start ran has no listeners to take off.
    if (!wired_) return;
    if (auto* b = getRewardButton.get()) b->onClick.RemoveListener(this, &FreePrizeManager::ShowPrize);
    if (auto* b = closePrizeMenuButton.get()) b->onClick.RemoveListener(this, &FreePrizeManager::HidePrize);
}

engine::Routine FreePrizeManager::Timer() {
    for (;;) {
        Refresh();
        co_await engine::Seconds(1.f);
    }
}

void FreePrizeManager::Refresh() {
    // A negative result means the stored moment lies in the future. Left alone, a clock put back
    // by a day just after a prize would hold the next one back for 25 hours instead of one.
    double elapsed = duration<double>(Now() - LastReward()).count();
    if (elapsed < 0.) {
        // The clock went back past the last prize: the hour starts again from now.
        SetLastReward(Now());
        if (auto* b = getRewardButton.get()) b->interactable = false;
        return;
    }
    // Capped so that the fill stops at 1 and the countdown at 0 however long ago the last prize
    // was. At 90.5 s the fill is about 0.025 and 3509 whole seconds are left, shown as "58:29".
    elapsed = std::min(elapsed, static_cast<double>(REWARD_TIME_SECONDS));
    const int left = static_cast<int>(REWARD_TIME_SECONDS - elapsed);
    SetGUI(static_cast<float>(elapsed / REWARD_TIME_SECONDS), Countdown(left));
    if (auto* b = getRewardButton.get()) b->interactable = elapsed >= REWARD_TIME_SECONDS;
}

bool FreePrizeManager::Ready() const {
    return duration<double>(Now() - LastReward()).count() >= REWARD_TIME_SECONDS;
}

void FreePrizeManager::SetGUI(float part, const std::string& textTime) {
    if (auto* i = imageBackground.get()) i->fillAmount = part;
    if (auto* i = freePrizeIcon.get()) i->fillAmount = part;
    if (auto* t = timeRewardText.get()) t->text = textTime;
}

void FreePrizeManager::ShowPrize() {
    // A second press in the same frame (or a script calling in) before the hour is over pays
    // nothing: the button is only the visible half of the rule.
    if (!Ready()) return;
    if (auto* go = rewardObject.get()) go->SetActive(true);
    // The hour restarts before the coins are paid, so a PrizeCollected listener that calls in
    // again finds Ready false and gets nothing.
    SetLastReward(Now());
    // With the default limits this gives 20 to 59 coins.
    const int prize = engine::Random::Range(minPrize, maxPrize);
    Data::GameData* data = Data::GameData::Instance();
    if (data && data->moneyData) data->moneyData->SetMoney(data->moneyData->Money() + prize);
    if (auto* t = prizeText.get()) t->text = std::to_string(prize);
    PrizeCollected.Invoke(prize);
    // Saving comes after the payment and the event, so the new balance is already set when the
    // game is written.
    if (data)
        if (Data::SaveData* save = data->saveData.get()) save->Save();
    // Turns the button off at once instead of at the timer's next tick.
    Refresh();
}

void FreePrizeManager::HidePrize() {
    if (auto* go = rewardObject.get()) go->SetActive(false);
}

FreePrizeManager::Clock::time_point FreePrizeManager::Now() {
    // The callers that store a moment and those that measure from it both read the time here, so a
    // replaced clock governs both.
    return clock ? clock() : Clock::now();
}

FreePrizeManager::Clock::time_point FreePrizeManager::LastReward() {
    const Clock::time_point anHourAgo = Now() - seconds(REWARD_TIME_SECONDS);
    if (!engine::PlayerPrefs::HasKey(PREFS_KEY)) return anHourAgo;
    const std::string stored = engine::PlayerPrefs::GetString(PREFS_KEY);
    if (auto when = Parse(stored)) return *when;
    engine::Debug::LogWarning("stored settings, \"" + std::string(PREFS_KEY) + "\": '" + stored +
                              "' is not a time; the free prize is ready");
    return anHourAgo;
}

void FreePrizeManager::SetLastReward(Clock::time_point when) {
    engine::PlayerPrefs::SetString(PREFS_KEY, Format(when));
}

std::string FreePrizeManager::Format(Clock::time_point when) {
    // Anything finer than a millisecond is cut off: 1.5 s after the epoch is stored as "1500".
    return std::to_string(duration_cast<milliseconds>(when.time_since_epoch()).count());
}

std::optional<FreePrizeManager::Clock::time_point> FreePrizeManager::Parse(const std::string& text) {
    long long ms = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, ms);
    // The parser stops at the first character that is not part of the number, so the end has to be
    // checked as well: "123abc" would otherwise pass as 123. Numbers too large for the type are
    // refused through the error code.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return Clock::time_point(duration_cast<Clock::duration>(milliseconds(ms)));
}

std::string FreePrizeManager::Countdown(int secondsLeft) {
    if (secondsLeft <= 0) return "";
    // Minutes are not split into hours: 3600 gives "60:00", and 65 gives "1:05" with the seconds
    // padded.
    const int m = secondsLeft / 60, s = secondsLeft % 60;
    return std::to_string(m) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

}  // namespace Mossgrove::Prize
