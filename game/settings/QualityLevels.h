#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Mossgrove::Settings {

// One graphics preset. The renderer never reads game code: whoever sets the renderer up copies
// these numbers into it, on start-up and on QualityLevels::Changed.
struct QualityLevel {
    std::string name;             // also the localization key shown in the settings row
    float resolutionScale = 1.f;  // fraction of the window's pixels the 3D view renders
    bool shadows = true;
    int shadowMapSize = 2048;     // texels per side
    float shadowDistance = 60.f;  // metres from the camera that still cast shadows
    float drawDistance = 250.f;   // metres: far plane of the game camera
    float lodBias = 1.f;          // >1 keeps detailed meshes farther out
    int msaaSamples = 4;          // 0 or 1: no multisampling
    bool particles = true;        // ambient effects (dust, fireflies)
};

// The game's quality levels, in order, and which one is in use.
class QualityLevels {
public:
    static const std::vector<QualityLevel>& All();
    static int Count();
    static std::vector<std::string> Names();
    // The level in use; a fresh run starts on DEFAULT_LEVEL.
    static int GetQualityLevel();
    // An index outside the table is clamped into it (the settings row wraps before calling).
    // Raises Changed, even when the level stays the same, so a renderer set up late catches up.
    static void SetQualityLevel(int index);
    static const QualityLevel& Current();

    static constexpr int DEFAULT_LEVEL = 2;  // High: desktops manage it

    static inline engine::Event<const QualityLevel&> Changed;
};

}  // namespace Mossgrove::Settings
