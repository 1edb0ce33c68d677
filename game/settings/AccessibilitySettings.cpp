/*
 * Checks display options on their way in from PlayerPrefs and out again, and supplies the two
 * colour sets. Load starts from the struct's defaults and replaces each only with a stored value
 * that passes its check. Save writes all three keys, then raises a process-wide counter that tells
 * holders of older copies to load again.
 */
#include "game/settings/AccessibilitySettings.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace Mossgrove::Settings {

namespace {

int& Revision() {
    static int revision = 0;
    return revision;
}

// Reading the fallback back as 0 or 1 passes the check, so only another number, such as 2, is
// logged.
bool ReadFlag(const char* key, bool fallback) {
    const int v = engine::PlayerPrefs::GetInt(key, fallback ? 1 : 0);
    if (v == 0 || v == 1) return v == 1;
    engine::Debug::LogWarning(
        fmt::format("stored setting {} holds {}, not 0 or 1; using {}", key, v, fallback ? 1 : 0));
    return fallback;
}

// Takes 0xRRGGBB and adds full alpha: 0xD55E00 splits into 213, 94 and 0, or about 0.84, 0.37 and
// 0.
engine::Color Hex(unsigned rgb) {
    return engine::Color(static_cast<float>((rgb >> 16) & 0xff) / 255.f,
                         static_cast<float>((rgb >> 8) & 0xff) / 255.f,
                         static_cast<float>(rgb & 0xff) / 255.f, 1.f);
}

}  // namespace

AccessibilitySettings AccessibilitySettings::Load() {
    AccessibilitySettings s;
    s.colourBlindPalette = ReadFlag(PALETTE_KEY, s.colourBlindPalette);
    s.reduceFlashes = ReadFlag(REDUCE_FLASHES_KEY, s.reduceFlashes);
    const int size = engine::PlayerPrefs::GetInt(TEXT_SIZE_KEY, s.textSizePercent);
    // The warning spells out the sizes and the default as text, so it must change together with
    // TEXT_SIZES and textSizePercent.
    if (std::find(std::begin(TEXT_SIZES), std::end(TEXT_SIZES), size) != std::end(TEXT_SIZES))
        s.textSizePercent = size;
    else
        engine::Debug::LogWarning(
            fmt::format("stored setting {} holds {}, not 100, 125 or 150; using 100", TEXT_SIZE_KEY, size));
    return s;
}

void AccessibilitySettings::Save() const {
    int size = TEXT_SIZES[0];
    // 112 is 12 from 100 and 13 from 125, so 100 is stored; 113 gives 125. The struct keeps its
    // unrounded number until a new Load.
    for (int step : TEXT_SIZES)
        if (std::abs(step - textSizePercent) < std::abs(size - textSizePercent)) size = step;
    engine::PlayerPrefs::SetInt(PALETTE_KEY, colourBlindPalette ? 1 : 0);
    engine::PlayerPrefs::SetInt(TEXT_SIZE_KEY, size);
    engine::PlayerPrefs::SetInt(REDUCE_FLASHES_KEY, reduceFlashes ? 1 : 0);
    ++Revision();
}

int AccessibilitySettings::revision() {
    return Revision();
}

const HudPalette& AccessibilitySettings::Palette(bool colourBlind) {
    // Both sets are built once and live until the program ends, so the returned reference stays
    // valid between calls.
    static const HudPalette standard{
        .health = engine::Color(0.86f, 0.2f, 0.2f, 1.f),
        .energy = engine::Color(0.96f, 0.74f, 0.16f, 1.f),
        .experience = engine::Color(0.3f, 0.72f, 1.f, 1.f),
        .healthIcon = engine::Color(1.f, 0.35f, 0.35f, 1.f),
        .energyIcon = engine::Color(1.f, 0.85f, 0.3f, 1.f),
        .questShaft = engine::Color(0.95f, 0.62f, 0.08f, 1.f),
        .questHead = engine::Color(1.f, 0.82f, 0.15f, 1.f),
        .damageTaken = engine::Color(1.f, 0.f, 0.f, 1.f),
        .damageDealt = engine::Color(1.f, 0.93f, 0.55f, 1.f),
    };
    // Vermillion against sky blue and yellow; the quest arrow in reddish purple stands off the
    // greens of the forest for every kind of colour vision; damage taken vermillion, dealt white.
    static const HudPalette safe{
        .health = Hex(0xD55E00),
        .energy = Hex(0x56B4E9),
        .experience = Hex(0xF0E442),
        .healthIcon = Hex(0xF08A4B),
        .energyIcon = Hex(0x8FD0F2),
        .questShaft = Hex(0xCC79A7),
        .questHead = Hex(0xE8A5CC),
        .damageTaken = Hex(0xD55E00),
        .damageDealt = Hex(0xFFFFFF),
    };
    return colourBlind ? safe : standard;
}

}  // namespace Mossgrove::Settings
