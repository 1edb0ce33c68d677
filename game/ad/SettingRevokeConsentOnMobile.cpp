/*
 * Shows the ad consent status and keeps it current from three sides: the ad wrapper's change
 * event, a change of language, and the row being enabled again. All of them end in SetStatus,
 * which reads the status afresh. The consent handler lives from Start to OnDestroy, the language
 * handler from OnEnable to OnDisable.
 */
#include "game/ad/SettingRevokeConsentOnMobile.h"

#include <string>

#include "engine/ads/MediationAd.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Mossgrove::Ad {

void SettingRevokeConsentOnMobile::Start() {
    if (engine::Button* b = revokeConsent.get())
        b->onClick.AddListener(this, &SettingRevokeConsentOnMobile::Revoke);
    if (engine::GameObject* hint = statusRestartApp.get()) hint->SetActive(false);
    SetStatus();
    if (engine::MediationAd* ad = engine::MediationAd::Instance()) {
        // Remembered so that OnDestroy takes the handler off the same wrapper it was added to,
        // whatever Instance returns by then.
        followed_.Reset(ad);
        token_ = ad->ConsentChanged.Add([this] { SetStatus(); });
    }
    init = true;
}

void SettingRevokeConsentOnMobile::OnEnable() {
    languageToken_ = engine::Localization::LanguageChanged().Add([this] { SetStatus(); });
    // Before Start has run there is nothing to redraw, as Start sets the status itself.
    if (init) SetStatus();
}

void SettingRevokeConsentOnMobile::OnDisable() {
    engine::Localization::LanguageChanged().Remove(languageToken_);
    languageToken_ = 0;
}

void SettingRevokeConsentOnMobile::OnDestroy() {
    if (auto* ad = dynamic_cast<engine::MediationAd*>(followed_.get())) ad->ConsentChanged.Remove(token_);
}

void SettingRevokeConsentOnMobile::SetStatus() {
    engine::MediationAd* ad = engine::MediationAd::Instance();
    const engine::ConsentStatus s = ad ? ad->GetConsentStatus() : engine::ConsentStatus::Unknown;
    if (engine::Text* t = status.get())
        t->text = engine::Localization::GetTextByKey("Settings_ConsentStatus") + " " +
                  // The status in the player's words: "NotRequired" is a name for code, not for people.
                  engine::Localization::GetTextByKey(std::string("Settings_Consent_") +
                                                     engine::ConsentStatusName(s));
    // With no wrapper the status is Unknown, so the button is hidden.
    if (engine::Button* b = revokeConsent.get())
        b->gameObject()->SetActive(ad && s == engine::ConsentStatus::Obtained);
}

void SettingRevokeConsentOnMobile::Revoke() {
    if (engine::MediationAd* ad = engine::MediationAd::Instance()) ad->RevokeConsent();
    if (engine::GameObject* hint = statusRestartApp.get()) hint->SetActive(true);
    SetStatus();
}

}  // namespace Mossgrove::Ad
