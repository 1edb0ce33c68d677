#pragma once

namespace Mossgrove::Ad {

// The player's "Interstitials: On/Off" switch, stored with the settings (On unless set). Off
// suppresses every interstitial and its ad break; rewarded videos stay, since the player asks for them.
struct InterstitialsSetting {
    static constexpr const char* SETTINGS_KEY = "interstitials";
    static bool Enabled();
    static void SetEnabled(bool on);
};

}  // namespace Mossgrove::Ad
