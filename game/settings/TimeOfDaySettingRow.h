#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Mossgrove::Settings {

// The settings row that lets the day turn or holds it at morning, noon, evening or night. The
// choice is the stored hour of the day (DayTimeController's "timeOfDay"); the world reads it
// every frame, so a change shows at once.
class TimeOfDaySettingRow : public engine::Behaviour {
public:
    struct Option {
        int hour;  // DayTimeController::CYCLE: the day turns
        const char* key;
    };
    static const std::array<Option, 5>& Options();

    engine::Ref<engine::Button> moveRightButton;
    engine::Ref<engine::Button> moveLeftButton;
    engine::Ref<engine::Text> textCurrentState;

    TimeOfDaySettingRow() = default;
    TimeOfDaySettingRow(const TimeOfDaySettingRow& other);

    // The option of the stored hour; an hour of no option counts as the nearest one after it.
    static int CurrentIndex();
    void Step(int by);

    void Start() override;
    void OnDestroy() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Left() { Step(-1); }
    void Right() { Step(1); }
    void Show();
};

}  // namespace Mossgrove::Settings
