#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Mossgrove::Game {

// Shows the on-screen controls while the "Touch controls" setting is on, following changes
// made in the settings window.
class TouchControlsView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> controls;

    TouchControlsView() = default;
    TouchControlsView(const TouchControlsView& o) : Behaviour(o), controls(o.controls) {}

    void Update() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(controls); }

private:
    int shown_ = -1;
};

}  // namespace Mossgrove::Game
