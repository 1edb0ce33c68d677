#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace mossgrove {

// What the command line asked for.
struct AppOptions {
    bool headless = false;  // no window, no sound device; fixed 1/60 s frames, as fast as it goes
    float seconds = -1.f;   // stop after this much game time (< 0: run until closed; headless: 1 s)
    int frames = -1;        // stop after this many frames (< 0: no limit)
    std::optional<std::uint32_t> seed;
    std::string dataDir;
    std::string screenshot;     // write frame `frames` (default 5) here as PNG, then stop
    bool benchmark = false;     // frames per second round the game world (--scene benchmark: the crowd)
    std::string view;           // "forest@22": the game starts at that place at that hour
    std::string scene;          // empty: the default scene
    bool autopilot = false;     // a scripted player plays from the menu on (--seconds long, default 60)
    std::string trace;          // one JSON line per game event into this file
    std::string autopilotShow;  // "pause@S", "death@S", "settings@S", "levelup@S", "shop@S": the scripted
                                // player leaves that window up
    // Recording and replay: --record writes this run's input to the file, --replay plays a
    // recorded run again (its options come from the file).
    std::string record;
    std::string replay;
    // The wall-clock time the game believes it started at (ms since 1970; unset: the real
    // clock): recorded and replayed runs see the same time of day, advanced by game time.
    std::optional<std::int64_t> wallClockStartMs;
    bool touch = false;  // the on-screen controls for this run, whatever the setting says
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool fullscreen = false;
};

// Reads argv. Returns the options, or nothing with *exitCode set (0 after --help, 2 after a
// bad argument, the message already printed).
std::optional<AppOptions> ParseOptions(int argc, char** argv, int* exitCode);

}  // namespace mossgrove
