/*
 * Keeps the on-screen controls flag in the player preferences and counts changes in a revision
 * number, so that a reader can compare integers instead of fetching the preference each time.
 */
#include "game/tutorial/TouchControls.h"

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

namespace Mossgrove::Game {

namespace {
int& Revision() {
    static int revision = 0;
    return revision;
}
bool& Forced() {
    static bool forced = false;
    return forced;
}
}  // namespace

bool TouchControls::Enabled() {
    // The forced flag wins over the stored one: while it is set, SetEnabled(false) stores 0 and
    // this still returns true.
    if (Forced()) return true;
    const int v = engine::PlayerPrefs::GetInt(KEY, 0);
    if (v != 0 && v != 1) {
        engine::Debug::LogWarning(std::string("Settings: \"") + KEY + "\" is " + std::to_string(v) +
                                  ", not 0 or 1: the on-screen controls stay off");
        return false;
    }
    return v == 1;
}

void TouchControls::SetEnabled(bool on) {
    engine::PlayerPrefs::SetInt(KEY, on ? 1 : 0);
    engine::PlayerPrefs::Save();
    ++Revision();
}

int TouchControls::revision() {
    return Revision();
}

void TouchControls::ForceOn(bool on) {
    Forced() = on;
    ++Revision();
}

}  // namespace Mossgrove::Game
