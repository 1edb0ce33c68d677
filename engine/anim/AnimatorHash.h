#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// 32-bit FNV-1a of the name: parameter, state and tag ids. constexpr so callers can keep ids
// as constants computed once.
constexpr int AnimatorHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace engine
