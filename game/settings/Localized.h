#pragma once
#include <string>

namespace Mossgrove::Settings {

// The text of a localization key in the current language (the key itself when no table has it).
std::string Localized(const std::string& key);

}  // namespace Mossgrove::Settings
