/*
 * Ties three rows of buttons and text to the stored accessibility settings. A press loads them,
 * changes one field, saves, and hands the same struct to Show, so no copy is kept here between
 * presses. OnEnable loads again, which picks up changes made elsewhere while the screen was
 * hidden.
 */
#include "game/menu/settings/AccessibilitySettingsController.h"

#include <algorithm>
#include <iterator>

#include <fmt/format.h>

#include "game/settings/Localized.h"

namespace Mossgrove::Menu::Settings {

using Mossgrove::Settings::AccessibilitySettings;

namespace {
void Remap(const engine::CloneMap& map, AccessibilitySettingsController::Row& row) {
    map.Remap(row.left);
    map.Remap(row.right);
    map.Remap(row.value);
}
void ShowText(const AccessibilitySettingsController::Row& row, const std::string& text) {
    if (auto* t = row.value.get()) t->text = text;
}
}  // namespace

void AccessibilitySettingsController::RemapReferences(const engine::CloneMap& map) {
    Remap(map, palette);
    Remap(map, textSize);
    Remap(map, reduceFlashes);
}

void AccessibilitySettingsController::Start() {
    using C = AccessibilitySettingsController;
    // The inner lambdas take left and right by copy: they are parameters of this call and gone by
    // the time a button is pressed.
    auto listen = [this](Row& row, auto left, auto right) {
        if (auto* b = row.left.get()) b->onClick.AddListener([this, left] { (this->*left)(); });
        if (auto* b = row.right.get()) b->onClick.AddListener([this, right] { (this->*right)(); });
    };
    listen(palette, &C::TogglePalette, &C::TogglePalette);
    listen(reduceFlashes, &C::ToggleReduceFlashes, &C::ToggleReduceFlashes);
    // Not through listen, whose handlers take no argument: the step has to be bound here.
    if (auto* b = textSize.left.get()) b->onClick.AddListener([this] { StepTextSize(-1); });
    if (auto* b = textSize.right.get()) b->onClick.AddListener([this] { StepTextSize(1); });
    Show(AccessibilitySettings::Load());
}

void AccessibilitySettingsController::OnEnable() {
    Show(AccessibilitySettings::Load());
}

void AccessibilitySettingsController::Show(const AccessibilitySettings& s) {
    ShowText(palette,
             Mossgrove::Settings::Localized(s.colourBlindPalette ? "paletteColourBlind" : "paletteStandard"));
    ShowText(textSize, fmt::format("{}%", s.textSizePercent));
    ShowText(reduceFlashes, Mossgrove::Settings::Localized(s.reduceFlashes ? "On" : "Off"));
}

void AccessibilitySettingsController::TogglePalette() {
    AccessibilitySettings s = AccessibilitySettings::Load();
    s.colourBlindPalette = !s.colourBlindPalette;
    s.Save();
    Show(s);
}

void AccessibilitySettingsController::StepTextSize(int delta) {
    AccessibilitySettings s = AccessibilitySettings::Load();
    const auto& sizes = AccessibilitySettings::TEXT_SIZES;
    const int count = static_cast<int>(std::size(sizes));
    // A percentage that is not in the list gives the index one past the end, which the wrapping
    // below still turns into a valid one.
    const int at = static_cast<int>(std::find(std::begin(sizes), std::end(sizes), s.textSizePercent) -
                                    std::begin(sizes));
    // The remainder of a negative number is negative in C++, hence the second count and remainder.
    // With three sizes, index 0 and -1 give -1, then 2, the last size; index 2 and +1 give 0.
    s.textSizePercent = sizes[((at + delta) % count + count) % count];
    s.Save();
    Show(s);
}

void AccessibilitySettingsController::ToggleReduceFlashes() {
    AccessibilitySettings s = AccessibilitySettings::Load();
    s.reduceFlashes = !s.reduceFlashes;
    s.Save();
    Show(s);
}

}  // namespace Mossgrove::Menu::Settings
