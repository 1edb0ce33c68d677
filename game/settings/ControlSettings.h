#pragma once
#include <vector>

namespace Mossgrove::Settings {

// How the mouse drives the camera and whether bites are helped toward an enemy, stored in
// PlayerPrefs. Readers take a snapshot with Load() and compare revision() to catch changes made
// in the settings window while the game runs.
struct ControlSettings {
    static constexpr const char* MOUSE_LOOK_KEY = "mouseLook";        // int 0/1
    static constexpr const char* SENSITIVITY_KEY = "camSensitivity";  // float, degrees per pixel
    static constexpr const char* INVERT_Y_KEY = "invertY";            // int 0/1
    static constexpr const char* AIM_ASSIST_KEY = "aimAssist";        // int 0/1
    static constexpr float DEFAULT_SENSITIVITY = 0.375f;              // 40 px of drag: 15 degrees
    static constexpr float MIN_SENSITIVITY = 0.05f, MAX_SENSITIVITY = 2.f;

    bool mouseLook = false;  // the pointer is held while playing and every motion turns the view
    float camSensitivity = DEFAULT_SENSITIVITY;
    bool invertY = false;
    bool aimAssist = true;

    // The stored values; a value out of its range falls back to the default with a log line
    // naming the key.
    static ControlSettings Load();
    // Stores every value (clamped into range) and bumps revision().
    void Save() const;
    static int revision();

    // The sensitivity steps the settings row walks through, slowest first; DEFAULT_SENSITIVITY
    // is one of them.
    static const std::vector<float>& SensitivitySteps();
    // The index of the step nearest to `value`.
    static int NearestStep(float value);
};

}  // namespace Mossgrove::Settings
