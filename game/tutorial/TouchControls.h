#pragma once

namespace Mossgrove::Game {

// Whether the on-screen controls (the stick, the bite and jump buttons) are shown, a stored
// setting that is off by default; with it on the tutorial teaches them. `--touch` switches them
// on for one run without storing it.
struct TouchControls {
    static constexpr const char* KEY = "touchControls";  // int 0/1

    static bool Enabled();
    // Stores the value and bumps revision().
    static void SetEnabled(bool on);
    static int revision();
    // For this run only (the command line); not stored.
    static void ForceOn(bool on);
};

}  // namespace Mossgrove::Game
