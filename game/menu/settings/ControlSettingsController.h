#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/settings/ControlSettings.h"

namespace Mossgrove::Menu::Settings {

// The settings rows of the controls: free mouse-look, camera drag sensitivity, invert Y and aim
// assist. The switches toggle on either button; the sensitivity steps down on the left button
// and up on the right one, stopping at the ends. Every change is stored at once.
class ControlSettingsController : public engine::Behaviour {
public:
    struct Row {
        engine::Ref<engine::Button> left;
        engine::Ref<engine::Button> right;
        engine::Ref<engine::Text> value;
    };
    Row mouseLook;
    Row sensitivity;
    Row invertY;
    Row aimAssist;

    ControlSettingsController() = default;
    ControlSettingsController(const ControlSettingsController& other);

    void Start() override;
    void OnDestroy() override;

    void ToggleMouseLook();
    void ToggleInvertY();
    void ToggleAimAssist();
    void SlowerCamera();
    void FasterCamera();
    // The sensitivity as the row shows it: a share of the default, "100%".
    static std::string SensitivityText(float degreesPerPixel);

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Show(const Mossgrove::Settings::ControlSettings& s);
    void StepSensitivity(int delta);
};

}  // namespace Mossgrove::Menu::Settings
