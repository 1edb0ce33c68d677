#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace Mossgrove::Ad {

// The ad diagnostics panel of a development build: the network's test screen, and an interstitial
// and a rewarded video on demand, each button telling whether its kind was loaded.
class MediationAdTest : public engine::Behaviour {
public:
    engine::Ref<engine::Button> testScreenButton;
    engine::Ref<engine::Button> interstitialButton;
    engine::Ref<engine::Button> incentivizedButton;

    MediationAdTest() = default;
    MediationAdTest(const MediationAdTest& o) : Behaviour(o) {}

    void Start() override;
    void ShowTestScreen();
    void ShowInterstitial();
    void ShowIncentivized();
};

}  // namespace Mossgrove::Ad
