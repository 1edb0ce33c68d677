/*
 * Steps through the quality levels with two buttons, keeps the chosen index in PlayerPrefs and
 * shows the level's name. A press starts from the stored index, not from the level in force, and
 * passes through Step, which applies, shows and stores the result. ApplyStoredQuality sets the
 * level from the same index without touching the text.
 */
#include "game/menu/settings/GraphicSettingsController.h"

#include <algorithm>
#include <limits>

#include "engine/platform/PlayerPrefs.h"
#include "game/settings/Localized.h"
#include "game/settings/QualityLevels.h"

namespace Mossgrove::Menu::Settings {

using Mossgrove::Settings::QualityLevels;

GraphicSettingsController::GraphicSettingsController(const GraphicSettingsController& other)
    : engine::Behaviour(other),
      moveRightButton(other.moveRightButton),
      moveLeftButton(other.moveLeftButton),
      textCurrentQuailty(other.textCurrentQuailty),
      namesQualitySettings(other.namesQualitySettings) {}

void GraphicSettingsController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(moveRightButton);
    map.Remap(moveLeftButton);
    map.Remap(textCurrentQuailty);
}

int GraphicSettingsController::IndexCurrentQuality() {
    // While nothing is stored, the level in force stands in for it.
    return engine::PlayerPrefs::GetInt(QUALITY_INDEX_KEY, QualityLevels::GetQualityLevel());
}

void GraphicSettingsController::SetIndexCurrentQuality(int index) {
    engine::PlayerPrefs::SetInt(QUALITY_INDEX_KEY, index);
}

void GraphicSettingsController::ApplyStoredQuality() {
    QualityLevels::SetQualityLevel(Wrap(IndexCurrentQuality()));
}

// Jumps to the other end instead of taking a remainder: with four levels, 4 and 9 both give 0, and
// -1 and -7 both give 3. The result is a valid index only when there is at least one level.
int GraphicSettingsController::Wrap(int index) {
    const int count = QualityLevels::Count();
    if (index >= count) return 0;
    if (index < 0) return count - 1;
    return index;
}

void GraphicSettingsController::ShowLevel(int index) {
    // An index without a name leaves the text as it is; Start relies on this for its second call.
    if (index < 0 || index >= static_cast<int>(namesQualitySettings.size())) return;
    if (auto* text = textCurrentQuailty.get())
        text->text = Mossgrove::Settings::Localized(namesQualitySettings[static_cast<std::size_t>(index)]);
}

int GraphicSettingsController::SetQualityLevel(int index) {
    const int level = Wrap(index);
    QualityLevels::SetQualityLevel(level);
    ShowLevel(level);
    return level;
}

void GraphicSettingsController::Start() {
    // Must come first: ShowLevel, also reached through SetQualityLevel, shows nothing while the
    // list of names is empty.
    namesQualitySettings = QualityLevels::Names();
    // The wrapped level is applied but not written back: the stored index stays as it is until a
    // button is pressed.
    SetQualityLevel(IndexCurrentQuality());
    // Shown again for the stored index itself; one out of range keeps the wrapped level's text.
    ShowLevel(IndexCurrentQuality());
    if (auto* b = moveRightButton.get()) b->onClick.AddListener(this, &GraphicSettingsController::MoveRight);
    if (auto* b = moveLeftButton.get()) b->onClick.AddListener(this, &GraphicSettingsController::MoveLeft);
}

void GraphicSettingsController::OnDestroy() {
    if (auto* b = moveRightButton.get())
        b->onClick.RemoveListener(this, &GraphicSettingsController::MoveRight);
    if (auto* b = moveLeftButton.get()) b->onClick.RemoveListener(this, &GraphicSettingsController::MoveLeft);
}

void GraphicSettingsController::Step(int delta) {
    // A damaged settings file may hold any int: saturate rather than overflow.
    const int next = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(IndexCurrentQuality()) + delta,
                              std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    SetIndexCurrentQuality(next);
    // Replaces the unwrapped index just stored with the level really set. With four levels, a step
    // right from 3 stores 4, SetQualityLevel(4) returns 0, and 0 is what remains.
    SetIndexCurrentQuality(SetQualityLevel(next));
}

void GraphicSettingsController::MoveRight() {
    Step(1);
}
void GraphicSettingsController::MoveLeft() {
    Step(-1);
}

}  // namespace Mossgrove::Menu::Settings
