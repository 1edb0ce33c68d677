#include "game/settings/Localized.h"

#ifdef MOSSGROVE_HAS_LOCALIZATION
#include "engine/localization/Localization.h"
#endif

namespace Mossgrove::Settings {

std::string Localized(const std::string& key) {
#ifdef MOSSGROVE_HAS_LOCALIZATION
    return engine::Localization::GetTextByKey(key);
#else
    return key;  // a build without the localization module shows the keys
#endif
}

}  // namespace Mossgrove::Settings
