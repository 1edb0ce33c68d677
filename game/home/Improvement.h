#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/utils/EnumTraits.h"

namespace Mossgrove::Data::Home {

// The stat an improvement raises. The enumerator's name is also the localization key of the stat.
enum class ImprovementType : std::int32_t { Speed = 0, Attack = 1, Swim = 2, Energy = 3, Life = 4 };

// One home improvement: bought once with coins, never sold back.
class Improvement {
public:
    std::string name;  // what the spots refer to; also the localization key of its name
    ImprovementType type = ImprovementType::Speed;
    std::int32_t improveValue = 0;
    bool bought = false;  // saved per improvement
    std::int32_t price = 0;
};

}  // namespace Mossgrove::Data::Home

template <>
struct Mossgrove::Utils::EnumTraits<Mossgrove::Data::Home::ImprovementType> {
    using E = Mossgrove::Data::Home::ImprovementType;
    static constexpr std::array values{E::Speed, E::Attack, E::Swim, E::Energy, E::Life};
    static constexpr std::array<std::string_view, 5> names{"Speed", "Attack", "Swim", "Energy", "Life"};
};
