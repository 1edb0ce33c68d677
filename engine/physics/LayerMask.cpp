/*
 * Keeps one process-wide table of 32 layer names and converts between names, layer numbers and bit
 * masks. Lookups and renames share that table, so a rename affects later calls, while masks
 * already computed keep their bits.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view layerName) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them.
    if (layerName.empty()) return -1;
    auto& names = Names();
    // The search runs upwards, so the lowest layer wins when two share a name.
    for (int i = 0; i < 32; ++i)
        if (names[i] == layerName) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[layer];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) {
        Debug::LogError("LayerMask::SetLayerName: layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    Names()[layer] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
    unsigned mask = 0;
    for (std::string_view n : layerNames) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Debug::LogWarning("LayerMask::GetMask: no layer is named \"" + std::string(n) + "\"");
            continue;
        }
        // The unsigned shift keeps bit 31 well defined. With the initial names, "Default" and
        // "Water" give 1 | 16 = 17.
        mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

}  // namespace engine
