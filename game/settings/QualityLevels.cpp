/*
 * Holds the fixed table of graphics presets and the index of the one in use, which starts at the
 * default on each run. SetQualityLevel is the one place that writes the index, and it then hands
 * the chosen preset to the listeners of Changed.
 */
#include "game/settings/QualityLevels.h"

#include <algorithm>

namespace Mossgrove::Settings {

namespace {
int& CurrentIndex() {
    static int index = QualityLevels::DEFAULT_LEVEL;
    return index;
}
}  // namespace

const std::vector<QualityLevel>& QualityLevels::All() {
    // DEFAULT_LEVEL is a position in this list, so a preset put in before High would make the
    // default another one.
    static const std::vector<QualityLevel> levels{
        {.name = "Low",
         .resolutionScale = 0.6f,
         .shadows = false,
         .shadowMapSize = 0,
         .shadowDistance = 0.f,
         .drawDistance = 120.f,
         .lodBias = 0.5f,
         .msaaSamples = 0,
         .particles = false},
        {.name = "Medium",
         .resolutionScale = 0.8f,
         .shadows = true,
         .shadowMapSize = 1024,
         .shadowDistance = 35.f,
         .drawDistance = 150.f,
         .lodBias = 0.75f,
         .msaaSamples = 2,
         .particles = true},
        {.name = "High",
         .resolutionScale = 1.f,
         .shadows = true,
         .shadowMapSize = 2048,
         .shadowDistance = 60.f,
         .drawDistance = 250.f,
         .lodBias = 1.f,
         .msaaSamples = 4,
         .particles = true},
    };
    return levels;
}

int QualityLevels::Count() {
    return static_cast<int>(All().size());
}

std::vector<std::string> QualityLevels::Names() {
    std::vector<std::string> names;
    for (const auto& l : All()) names.push_back(l.name);
    return names;
}

int QualityLevels::GetQualityLevel() {
    return CurrentIndex();
}

void QualityLevels::SetQualityLevel(int index) {
    // The clamp lets Current index the table unchecked: 7 becomes 2 and -1 becomes 0. Storing
    // comes first so that listeners asking for the level get the new one.
    CurrentIndex() = std::clamp(index, 0, Count() - 1);
    Changed.Invoke(Current());
}

const QualityLevel& QualityLevels::Current() {
    return All()[static_cast<std::size_t>(CurrentIndex())];
}

}  // namespace Mossgrove::Settings
