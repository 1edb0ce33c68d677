#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace Mossgrove::Utils {

// C++ cannot list an enumeration's values, so every enumeration the game cycles through, stores
// by name or reads from content specialises this with its values and names in declaration order:
//   template <> struct EnumTraits<SoundState> {
//       static constexpr std::array values{SoundState::On, SoundState::Off};
//       static constexpr std::array<std::string_view, 2> names{"On", "Off"};
//   };
template <class E>
struct EnumTraits;

// The declared name of a value, or an empty view for a value outside the declaration.
template <class E>
std::string_view EnumName(E value) {
    const auto& values = EnumTraits<E>::values;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) return EnumTraits<E>::names[i];
    return {};
}

// The value with this exact (case-sensitive) name.
template <class E>
std::optional<E> EnumParse(std::string_view name) {
    const auto& names = EnumTraits<E>::names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return EnumTraits<E>::values[i];
    return std::nullopt;
}

}  // namespace Mossgrove::Utils
