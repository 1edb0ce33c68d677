/*
 * Carries the mouse and aim options to and from PlayerPrefs, and maps a free sensitivity value
 * onto a fixed list of steps. Load replaces an unusable value with its default, while Save pulls
 * sensitivity into range before writing. The counter raised at the end of Save belongs to these
 * settings alone and restarts at 0 with each run.
 */
#include "game/settings/ControlSettings.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace Mossgrove::Settings {

namespace {

int& Revision() {
    static int revision = 0;
    return revision;
}

bool ReadFlag(const char* key, bool fallback) {
    const int v = engine::PlayerPrefs::GetInt(key, fallback ? 1 : 0);
    if (v == 0 || v == 1) return v == 1;
    engine::Debug::LogWarning(
        fmt::format("stored setting {} holds {}, not 0 or 1; using {}", key, v, fallback ? 1 : 0));
    return fallback;
}

}  // namespace

ControlSettings ControlSettings::Load() {
    ControlSettings s;
    s.mouseLook = ReadFlag(MOUSE_LOOK_KEY, s.mouseLook);
    s.invertY = ReadFlag(INVERT_Y_KEY, s.invertY);
    s.aimAssist = ReadFlag(AIM_ASSIST_KEY, s.aimAssist);
    const float v = engine::PlayerPrefs::GetFloat(SENSITIVITY_KEY, DEFAULT_SENSITIVITY);
    // Both limits are accepted. A stored 3 becomes 0.375 here, whereas Save would turn 3 into 2.
    if (std::isfinite(v) && v >= MIN_SENSITIVITY && v <= MAX_SENSITIVITY) {
        s.camSensitivity = v;
    } else {
        engine::Debug::LogWarning(fmt::format("stored setting {} holds {}, outside {} to {}; using {}",
                                              SENSITIVITY_KEY, v, MIN_SENSITIVITY, MAX_SENSITIVITY,
                                              DEFAULT_SENSITIVITY));
    }
    return s;
}

void ControlSettings::Save() const {
    engine::PlayerPrefs::SetInt(MOUSE_LOOK_KEY, mouseLook ? 1 : 0);
    engine::PlayerPrefs::SetInt(INVERT_Y_KEY, invertY ? 1 : 0);
    engine::PlayerPrefs::SetInt(AIM_ASSIST_KEY, aimAssist ? 1 : 0);
    // Without this check fmax would drop a NaN and store the minimum, 0.05, and infinity would
    // become 2; both become the default instead.
    const float v = std::isfinite(camSensitivity) ? camSensitivity : DEFAULT_SENSITIVITY;
    engine::PlayerPrefs::SetFloat(SENSITIVITY_KEY, std::fmin(std::fmax(v, MIN_SENSITIVITY), MAX_SENSITIVITY));
    ++Revision();
}

int ControlSettings::revision() {
    return Revision();
}

const std::vector<float>& ControlSettings::SensitivitySteps() {
    static const std::vector<float> steps = {0.1f,  0.15f, 0.2f, 0.25f, 0.3f, DEFAULT_SENSITIVITY,
                                             0.45f, 0.55f, 0.7f, 0.9f,  1.2f};
    return steps;
}

// 0.33 is 0.03 from 0.3 and 0.045 from 0.375, so it gives index 4. Values beyond the list land on
// its ends: 2 gives index 10. An exact tie keeps the slower step, and NaN gives 0.
int ControlSettings::NearestStep(float value) {
    const std::vector<float>& steps = SensitivitySteps();
    int best = 0;
    for (int i = 1; i < static_cast<int>(steps.size()); ++i)
        if (std::fabs(steps[static_cast<std::size_t>(i)] - value) <
            std::fabs(steps[static_cast<std::size_t>(best)] - value))
            best = i;
    return best;
}

}  // namespace Mossgrove::Settings
