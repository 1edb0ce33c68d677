#pragma once
#include <string>

#include "engine/core/Event.h"

namespace engine {

enum class ConsentStatus { Unknown = 0, Required = 1, NotRequired = 2, Obtained = 3 };

const char* ConsentStatusName(ConsentStatus s);

// The player's answer about ads, kept in the stored settings so it survives restarts. The house
// network collects no personal data, so a fresh player needs no consent (NotRequired); a player
// who gave consent (Obtained) can revoke it, after which it has to be asked again (Required).
class ConsentManager {
public:
    static constexpr const char* SETTINGS_KEY = "adConsentStatus";

    // The stored status; a stored value outside 0..3 reads Unknown.
    ConsentStatus Status() const;
    // Decides an Unknown status and raises Updated (also when nothing changed: the information
    // was refreshed).
    void RequestUpdate();
    void Grant();
    // Obtained becomes Required; any other status stays. Raises Updated.
    void Revoke();

    ThreadSafeEvent<> Updated;

private:
    void Store(ConsentStatus s);
};

}  // namespace engine
