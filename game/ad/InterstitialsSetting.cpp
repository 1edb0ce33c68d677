#include "game/ad/InterstitialsSetting.h"

#include "engine/platform/PlayerPrefs.h"

namespace Mossgrove::Ad {

bool InterstitialsSetting::Enabled() {
    // Anything but a stored 0 reads On: a damaged value must not silently opt the player out.
    return engine::PlayerPrefs::GetInt(SETTINGS_KEY, 1) != 0;
}

void InterstitialsSetting::SetEnabled(bool on) {
    engine::PlayerPrefs::SetInt(SETTINGS_KEY, on ? 1 : 0);
}

}  // namespace Mossgrove::Ad
