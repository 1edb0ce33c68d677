/*
 * Steps the stored hour of the day through five choices, the turning day and four fixed hours. The
 * row keeps no index of its own: Step and Show both work it out from the stored hour through
 * CurrentIndex, so the label follows what is stored. Start hooks up the buttons and OnDestroy
 * unhooks them.
 */
#include "game/settings/TimeOfDaySettingRow.h"

#include "game/creatures/DayTimeController.h"
#include "game/settings/Localized.h"

namespace Mossgrove::Settings {

using Game::DayTimeController;

// CYCLE has to stay first and the hours after it ascending, because CurrentIndex returns 0 for
// CYCLE and otherwise takes the first hour that is not below the stored one.
const std::array<TimeOfDaySettingRow::Option, 5>& TimeOfDaySettingRow::Options() {
    static const std::array<Option, 5> options{{{DayTimeController::CYCLE, "timeOfDay.cycle"},
                                                {7, "timeOfDay.morning"},
                                                {13, "timeOfDay.noon"},
                                                {19, "timeOfDay.evening"},
                                                {23, "timeOfDay.night"}}};
    return options;
}

TimeOfDaySettingRow::TimeOfDaySettingRow(const TimeOfDaySettingRow& other)
    : engine::Behaviour(other),
      moveRightButton(other.moveRightButton),
      moveLeftButton(other.moveLeftButton),
      textCurrentState(other.textCurrentState) {}

void TimeOfDaySettingRow::RemapReferences(const engine::CloneMap& map) {
    map.Remap(moveRightButton);
    map.Remap(moveLeftButton);
    map.Remap(textCurrentState);
}

int TimeOfDaySettingRow::CurrentIndex() {
    const int hour = DayTimeController::StoredHour();
    if (hour == DayTimeController::CYCLE) return 0;
    // A stored 10 passes over 7 and stops at 13, index 2; a stored 3 stops at 7, index 1. An hour
    // above 23 falls through to the last option.
    const auto& o = Options();
    for (std::size_t i = 1; i < o.size(); ++i)
        if (o[i].hour >= hour) return static_cast<int>(i);
    return static_cast<int>(o.size()) - 1;
}

void TimeOfDaySettingRow::Step(int by) {
    const int n = static_cast<int>(Options().size());
    // Left from the first option gives (-1 % 5 + 5) % 5 = 4, the night; Right from 4 gives 0.
    const int next = ((CurrentIndex() + by) % n + n) % n;
    DayTimeController::SetStoredHour(Options()[static_cast<std::size_t>(next)].hour);
    Show();
}

void TimeOfDaySettingRow::Show() {
    if (engine::Text* t = textCurrentState.get())
        t->text = Localized(Options()[static_cast<std::size_t>(CurrentIndex())].key);
}

void TimeOfDaySettingRow::Start() {
    Show();
    if (auto* b = moveRightButton.get()) b->onClick.AddListener(this, &TimeOfDaySettingRow::Right);
    if (auto* b = moveLeftButton.get()) b->onClick.AddListener(this, &TimeOfDaySettingRow::Left);
}

void TimeOfDaySettingRow::OnDestroy() {
    if (auto* b = moveRightButton.get()) b->onClick.RemoveListener(this, &TimeOfDaySettingRow::Right);
    if (auto* b = moveLeftButton.get()) b->onClick.RemoveListener(this, &TimeOfDaySettingRow::Left);
}

}  // namespace Mossgrove::Settings
