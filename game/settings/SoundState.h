#pragma once
#include <array>
#include <string_view>

#include "game/utils/EnumTraits.h"

namespace Mossgrove::Settings {

// Stored by name ("On", "Off") under the setting "sndState".
enum class SoundState { On = 0, Off = 1 };

}  // namespace Mossgrove::Settings

template <>
struct Mossgrove::Utils::EnumTraits<Mossgrove::Settings::SoundState> {
    using E = Mossgrove::Settings::SoundState;
    static constexpr std::array values{E::On, E::Off};
    static constexpr std::array<std::string_view, 2> names{"On", "Off"};
};
