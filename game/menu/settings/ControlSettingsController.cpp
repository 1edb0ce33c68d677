/*
 * Ties four rows of buttons and text to the stored control settings. A press loads them, changes
 * one field, saves, and shows all rows from that same struct, so the controller holds no copy that
 * could go stale. Start and OnDestroy must name the same handlers for each row: a listener added
 * in one is taken off in the other.
 */
#include "game/menu/settings/ControlSettingsController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "game/settings/Localized.h"

namespace Mossgrove::Menu::Settings {

using Mossgrove::Settings::ControlSettings;

namespace {

void Remap(const engine::CloneMap& map, ControlSettingsController::Row& row) {
    map.Remap(row.left);
    map.Remap(row.right);
    map.Remap(row.value);
}

// Either button may be missing from a row; the other one still gets its handler. Both handlers
// share the type M, so they must have the same signature.
template <class M>
void Listen(ControlSettingsController* self, ControlSettingsController::Row& row, M left, M right) {
    if (auto* b = row.left.get()) b->onClick.AddListener(self, left);
    if (auto* b = row.right.get()) b->onClick.AddListener(self, right);
}

template <class M>
void Unlisten(ControlSettingsController* self, ControlSettingsController::Row& row, M left, M right) {
    if (auto* b = row.left.get()) b->onClick.RemoveListener(self, left);
    if (auto* b = row.right.get()) b->onClick.RemoveListener(self, right);
}

void ShowText(const ControlSettingsController::Row& row, const std::string& text) {
    if (auto* t = row.value.get()) t->text = text;
}

std::string OnOff(bool on) {
    return Mossgrove::Settings::Localized(on ? "On" : "Off");
}

}  // namespace

ControlSettingsController::ControlSettingsController(const ControlSettingsController& other)
    : engine::Behaviour(other),
      mouseLook(other.mouseLook),
      sensitivity(other.sensitivity),
      invertY(other.invertY),
      aimAssist(other.aimAssist) {}

void ControlSettingsController::RemapReferences(const engine::CloneMap& map) {
    Remap(map, mouseLook);
    Remap(map, sensitivity);
    Remap(map, invertY);
    Remap(map, aimAssist);
}

std::string ControlSettingsController::SensitivityText(float degreesPerPixel) {
    // Rounded to a whole percent rather than cut off: 1.25 times the default gives "125%", and a
    // float error that leaves 0.9999 of it still shows "100%".
    return fmt::format("{}%", std::lround(degreesPerPixel / ControlSettings::DEFAULT_SENSITIVITY * 100.f));
}

void ControlSettingsController::Show(const ControlSettings& s) {
    ShowText(mouseLook, OnOff(s.mouseLook));
    ShowText(sensitivity, SensitivityText(s.camSensitivity));
    ShowText(invertY, OnOff(s.invertY));
    ShowText(aimAssist, OnOff(s.aimAssist));
}

void ControlSettingsController::Start() {
    using C = ControlSettingsController;
    Listen(this, mouseLook, &C::ToggleMouseLook, &C::ToggleMouseLook);
    // The only row whose two buttons do different things; the switches have two states, so a step
    // either way is the same.
    Listen(this, sensitivity, &C::SlowerCamera, &C::FasterCamera);
    Listen(this, invertY, &C::ToggleInvertY, &C::ToggleInvertY);
    Listen(this, aimAssist, &C::ToggleAimAssist, &C::ToggleAimAssist);
    Show(ControlSettings::Load());
}

void ControlSettingsController::OnDestroy() {
    using C = ControlSettingsController;
    Unlisten(this, mouseLook, &C::ToggleMouseLook, &C::ToggleMouseLook);
    Unlisten(this, sensitivity, &C::SlowerCamera, &C::FasterCamera);
    Unlisten(this, invertY, &C::ToggleInvertY, &C::ToggleInvertY);
    Unlisten(this, aimAssist, &C::ToggleAimAssist, &C::ToggleAimAssist);
}

void ControlSettingsController::ToggleMouseLook() {
    ControlSettings s = ControlSettings::Load();
    s.mouseLook = !s.mouseLook;
    s.Save();
    Show(s);
}

void ControlSettingsController::ToggleInvertY() {
    ControlSettings s = ControlSettings::Load();
    s.invertY = !s.invertY;
    s.Save();
    Show(s);
}

void ControlSettingsController::ToggleAimAssist() {
    ControlSettings s = ControlSettings::Load();
    s.aimAssist = !s.aimAssist;
    s.Save();
    Show(s);
}

// Moves by index in the list of steps instead of adding to the value. A stored sensitivity between
// two steps counts as the nearest one, so after a press the value is one from the list.
void ControlSettingsController::StepSensitivity(int delta) {
    ControlSettings s = ControlSettings::Load();
    const auto& steps = ControlSettings::SensitivitySteps();
    // Signed, so that one below index 0 is -1 and can be clamped. The list must hold at least one
    // step: with none, last would be -1, below the lower bound, which std::clamp does not allow.
    const int last = static_cast<int>(steps.size()) - 1;
    // With five steps last is 4: from index 4 a step up gives 5 and is held at 4, from index 0 a
    // step down gives -1 and is held at 0.
    const int i = std::clamp(ControlSettings::NearestStep(s.camSensitivity) + delta, 0, last);
    s.camSensitivity = steps[static_cast<std::size_t>(i)];
    s.Save();
    Show(s);
}

void ControlSettingsController::SlowerCamera() {
    StepSensitivity(-1);
}

void ControlSettingsController::FasterCamera() {
    StepSensitivity(1);
}

}  // namespace Mossgrove::Menu::Settings
