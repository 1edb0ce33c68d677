#pragma once
#include "engine/core/Math.h"

namespace Mossgrove::Settings {

// The colours that carry meaning on screen. The colour-blind safe set keeps every pair apart for
// red-green and blue-yellow colour blindness (Okabe and Ito's palette) and by brightness too.
struct HudPalette {
    engine::Color health, energy, experience;
    engine::Color healthIcon, energyIcon;    // the glyphs in front of the bars, a shade lighter
    engine::Color questShaft, questHead;     // the arrow to the quest target
    engine::Color damageTaken, damageDealt;  // the numbers over a bitten animal
};

// Seeing and feeling the game: the palette, the size of the interface's texts and whether the
// camera shakes and the screen flashes at full strength; stored in PlayerPrefs. Readers take a
// snapshot with Load() and compare revision() to apply a change made in the settings at once.
struct AccessibilitySettings {
    static constexpr const char* PALETTE_KEY = "colourBlindPalette";    // int 0/1
    static constexpr const char* TEXT_SIZE_KEY = "textSize";            // int percent: 100, 125 or 150
    static constexpr const char* REDUCE_FLASHES_KEY = "reduceFlashes";  // int 0/1
    static constexpr int TEXT_SIZES[] = {100, 125, 150};

    bool colourBlindPalette = false;
    int textSizePercent = 100;
    bool reduceFlashes = false;  // camera shake and screen flashes at a fraction, with no sudden onset

    // The stored values; one out of range falls back to its default with a log line naming the key.
    static AccessibilitySettings Load();
    // Stores every value (a text size off the steps goes to the nearest) and bumps revision().
    void Save() const;
    static int revision();

    float textScale() const { return static_cast<float>(textSizePercent) / 100.f; }
    const HudPalette& palette() const { return Palette(colourBlindPalette); }
    static const HudPalette& Palette(bool colourBlind);
    // How strong a shake or flash may be: 1, or a fraction with reduceFlashes.
    float flashStrength() const { return reduceFlashes ? 0.3f : 1.f; }
};

}  // namespace Mossgrove::Settings
