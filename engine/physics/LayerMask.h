#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 object layers as a bit mask (bit n = layer n). Layer names are project-wide;
// the game names its layers once at start-up with SetLayerName.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(value) >> layer & 1u) != 0;
    }

    static constexpr int Everything = -1;
    static constexpr int Nothing = 0;

    // The mask of the named layers; unknown names add nothing (and log a warning).
    static int GetMask(std::initializer_list<std::string_view> layerNames);
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view layerName);
    // "" for a layer without a name or out of range.
    static std::string LayerToName(int layer);
    // Out-of-range layers are refused with an error in the log.
    static void SetLayerName(int layer, std::string name);
};

}  // namespace engine
