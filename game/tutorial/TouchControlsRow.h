#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Mossgrove::Game {

// The "Touch controls" row of the settings window: either arrow switches the on-screen controls
// on or off and stores it.
class TouchControlsRow : public engine::Behaviour {
public:
    engine::Ref<engine::Button> moveLeftButton, moveRightButton;
    engine::Ref<engine::Text> textCurrentState;

    TouchControlsRow() = default;
    TouchControlsRow(const TouchControlsRow& o)
        : Behaviour(o),
          moveLeftButton(o.moveLeftButton),
          moveRightButton(o.moveRightButton),
          textCurrentState(o.textCurrentState) {}

    void Start() override;
    // The On/Off word follows a language chosen while the window is open.
    void OnEnable() override;
    void OnDisable() override;
    void Toggle();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Show();
    engine::Event<>::Token languageToken_ = 0;
};

}  // namespace Mossgrove::Game
