/*
 * Keeps the consent answer as one integer in PlayerPrefs, with no cached copy, so Status reads the
 * stored setting afresh. Grant, Revoke and RequestUpdate write first and raise Updated afterwards,
 * so a listener that asks for the status already sees the new one.
 */
#include "engine/ads/ConsentManager.h"

#include "engine/platform/PlayerPrefs.h"

namespace engine {

const char* ConsentStatusName(ConsentStatus s) {
    switch (s) {
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Obtained:
            return "Obtained";
        case ConsentStatus::Unknown:
            break;
    }
    return "Unknown";
}

ConsentStatus ConsentManager::Status() const {
    const int v = PlayerPrefs::GetInt(SETTINGS_KEY, 0);
    if (v < 0 || v > 3) return ConsentStatus::Unknown;
    return static_cast<ConsentStatus>(v);
}

void ConsentManager::Store(ConsentStatus s) {
    PlayerPrefs::SetInt(SETTINGS_KEY, static_cast<int>(s));
}

void ConsentManager::RequestUpdate() {
    // Only an undecided status is filled in, so an earlier Obtained or Required survives another
    // start.
    if (Status() == ConsentStatus::Unknown) Store(ConsentStatus::NotRequired);
    Updated.Invoke();
}

void ConsentManager::Grant() {
    Store(ConsentStatus::Obtained);
    Updated.Invoke();
}

void ConsentManager::Revoke() {
    if (Status() == ConsentStatus::Obtained) Store(ConsentStatus::Required);
    Updated.Invoke();
}

}  // namespace engine
