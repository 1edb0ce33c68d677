#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Mossgrove::Ad {

// The settings row "Interstitials  <  On  >": either arrow switches the stored setting.
class InterstitialsSettingRow : public engine::Behaviour {
public:
    engine::Ref<engine::Button> moveLeftButton;
    engine::Ref<engine::Button> moveRightButton;
    engine::Ref<engine::Text> textCurrentState;

    InterstitialsSettingRow() = default;
    InterstitialsSettingRow(const InterstitialsSettingRow& o) : Behaviour(o) {}

    void Start() override;
    void OnEnable() override;
    void Toggle();

private:
    void Show();
};

}  // namespace Mossgrove::Ad
