#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Mossgrove::Scenes {

// The line of controls at the bottom of the menu and the HUD, naming the keys as they are bound
// now: a rebind on the controls screen shows in it at once ("WASD move  Left Shift sprint ...").
class ControlsHint : public engine::Behaviour {
public:
    static constexpr const char* TEMPLATE_KEY = "controlsHintKeys";

    engine::Ref<engine::Text> text;

    ControlsHint() = default;
    ControlsHint(const ControlsHint& o) : Behaviour(o), text(o.text) {}

    // Takes over a label (its fixed localized text is switched off).
    static ControlsHint* Attach(engine::Text* label);
    // The line for the current bindings and language.
    static std::string Compose();

    void Update() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(text); }

private:
    int bindingsRevision_ = -1;
    std::string language_;
};

}  // namespace Mossgrove::Scenes
