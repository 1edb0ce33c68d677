#pragma once
#include <string>

#include "app/AppOptions.h"

namespace mossgrove {

// The game's scenes ("boot", "menu", "game") are registered here by the game's scene builders;
// App calls it once the engine exists. The game starts in "boot".
void RegisterGameScenes();

// After the scenes are registered: the trace (--trace) and the scripted player (--autopilot).
// False (the reason printed) when the trace file cannot be written.
bool StartGameServices(const AppOptions& options);

// The world benchmark stays this many frames at each of its stops; all its frames together.
inline constexpr int WORLD_BENCHMARK_FRAMES_PER_STOP = 90;
int WorldBenchmarkFrames();

// The last line of a headless run: the scripted player's summary, or "" for the app's own.
std::string GameSummaryLine();

// The end of a recorded or replayed run without the scripted player: time, frames, the player's
// level, experience, coins and food, and where the animal stands (to the millimetre), so a replay
// that drifted from its recording shows in the line.
std::string GameStateLine(int frames);

// 0, or 1 when the game could not start (its content was missing or malformed) or, in a
// headless run, a save failed; the reason is printed.
int GameExitStatus(bool headless);

}  // namespace mossgrove
