#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Mossgrove::Ad {

// The consent row of the settings: the ad consent status, a revoke button while consent is given,
// and a hint to restart the game once it was revoked.
class SettingRevokeConsentOnMobile : public engine::Behaviour {
public:
    engine::Ref<engine::Button> revokeConsent;
    engine::Ref<engine::Text> status;
    engine::Ref<engine::GameObject> statusRestartApp;
    bool init = false;

    SettingRevokeConsentOnMobile() = default;
    SettingRevokeConsentOnMobile(const SettingRevokeConsentOnMobile& o) : Behaviour(o) {}

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void SetStatus();
    void Revoke();

private:
    engine::Ref<engine::Behaviour> followed_;  // the ad wrapper whose ConsentChanged we hear
    engine::ThreadSafeEvent<>::Token token_ = 0;
    engine::Event<>::Token languageToken_ = 0;  // the status follows a language chosen meanwhile
};

}  // namespace Mossgrove::Ad
