#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/settings/AccessibilitySettings.h"

namespace Mossgrove::Menu::Settings {

// The accessibility rows of the controls screen: the colour-blind safe palette and "reduce camera
// shake and flashes" toggle on either button; the text size steps through 100, 125 and 150 %,
// wrapping round. Every change is stored and seen by the interface at once.
class AccessibilitySettingsController : public engine::Behaviour {
public:
    struct Row {
        engine::Ref<engine::Button> left;
        engine::Ref<engine::Button> right;
        engine::Ref<engine::Text> value;
    };
    Row palette;
    Row textSize;
    Row reduceFlashes;

    AccessibilitySettingsController() = default;
    AccessibilitySettingsController(const AccessibilitySettingsController& o)
        : Behaviour(o), palette(o.palette), textSize(o.textSize), reduceFlashes(o.reduceFlashes) {}

    void Start() override;
    void OnEnable() override;

    void TogglePalette();
    void StepTextSize(int delta);
    void ToggleReduceFlashes();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Show(const Mossgrove::Settings::AccessibilitySettings& s);
};

}  // namespace Mossgrove::Menu::Settings
