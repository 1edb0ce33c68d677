/*
 * Turns the command line into an AppOptions, or into a printed message and an exit code. Checks on
 * single values run as text inside the parser, through Number and CheckShow. ParseOptions then
 * applies the rules that involve several options: what a replay forbids, which limits are filled
 * in, and which pairs cannot go together. Replay conflicts are tested before defaults are filled
 * in, so only options the user really typed can be refused.
 */
#include "app/AppOptions.h"
#include <algorithm>

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace mossgrove {

namespace {

// A number option's check, run on the text before it is converted: finite, in range, whole
// when asked. Messages read "must be at least 1", as a person would write them.
std::function<std::string(const std::string&)> Number(double min, double max, bool whole) {
    // The returned check captures its bounds by value, so it outlives this call. An empty string
    // means the text is accepted, which is the convention CLI11 uses for checks.
    return [=](const std::string& text) -> std::string {
        // strtod sets errno on a range error but never clears it, so a value left from earlier
        // would be mistaken for one.
        errno = 0;
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // The end pointer catches trailing text such as "5x". strtod skips leading blanks by
        // itself, so " 5" needs its own test.
        if (text.empty() || end != text.c_str() + text.size() ||
            std::isspace(static_cast<unsigned char>(text[0])))
            return "must be a number, not '" + text + "'";
        // strtod accepts "inf" and "nan", and turns "1e999" into infinity, so these have to be
        // refused here.
        if (!std::isfinite(v) || errno == ERANGE) return "must be a finite number, not '" + text + "'";
        if (whole && v != std::floor(v)) return "must be a whole number, not '" + text + "'";
        // The g format drops needless zeros: a bound of 64.0 is shown as "64".
        auto shown = [](double x) { return fmt::format("{:g}", x); };
        if (v < min) return "must be at least " + shown(min);
        if (v > max) return "must be at most " + shown(max);
        return {};
    };
}

// The windows the scripted player can open and leave up for a picture, one per line.
constexpr const char* SHOW_KINDS[] = {
    "pause",  "death",        "settings", "video", "levelup", "shop",    "quest", "win", "random",
    "family", "achievements", "home",     "race",  "trail",   "balloon", "night", "map", "looks",
};

// Takes KIND@SECONDS, so "shop@12" splits into "shop" and "12". Without an @ the whole text
// becomes the kind and is refused, even when the kind is known. "shop@x" passes the kind test and
// fails on the time.
std::string CheckShow(const std::string& v) {
    const auto at = v.find('@');
    const std::string what = v.substr(0, at);
    if (at == std::string::npos ||
        std::find(std::begin(SHOW_KINDS), std::end(SHOW_KINDS), what) == std::end(SHOW_KINDS)) {
        std::string kinds;
        for (const char* k : SHOW_KINDS) kinds += (kinds.empty() ? "" : ", ") + std::string(k) + "@SECONDS";
        return "expected one of " + kinds;
    }
    const std::string error = Number(0.0, 1e9, false)(v.substr(at + 1));
    return error.empty() ? error : "the time after @ " + error;
}

}  // namespace

// On every path that returns nothing, *exitCode has been set and a message printed; on success
// *exitCode is left untouched.
std::optional<AppOptions> ParseOptions(int argc, char** argv, int* exitCode) {
    AppOptions o;
    CLI::App cli{"Mossgrove: a 3D animal life game"};
    cli.add_flag("--headless", o.headless, "Run without a window or sound device, fixed 1/60 s frames");
    // Negative values are refused, so a negative seconds afterwards can only mean that the option
    // was not given.
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds of game time")
        ->check(Number(0.0, 1e9, false));
    // The upper bound of 2e9 stays below the largest 32-bit int, 2147483647, so the value fits the
    // field.
    cli.add_option("--frames", o.frames, "Stop after this many frames")->check(Number(1.0, 2e9, true));
    std::uint32_t seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the game's random numbers");
    cli.add_option("--data-dir", o.dataDir, "Folder for the save file, settings and log");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of frame --frames (default 5) and stop");
    cli.add_flag("--benchmark", o.benchmark,
                 "Print frames per second round the game world's places by day and night (with --scene "
                 "benchmark: of a crowd of 200 animals)");
    cli.add_option(
           "--view", o.view,
           "PLACE[@HOUR]: the game starts at a place (meadow, forest, upland, lake, river, marsh, greatTree, "
           "rockArch, ruins, lookout, waterfall) with the hour held (default 13)")
        ->check([](const std::string& v) {
            // The place is the game's to know (checked when it starts); the hour is checked here.
            const auto at = v.find('@');
            // "@22" is refused because the place is empty, while "forest" alone passes without an
            // hour. In "forest@22" only the 22 is checked here, from 0 to 23.99.
            if (v.empty() || at == 0) return std::string("expected PLACE[@HOUR]");
            if (at == std::string::npos) return std::string();
            const std::string error = Number(0.0, 23.99, false)(v.substr(at + 1));
            return error.empty() ? error : "the hour after @ " + error;
        });
    cli.add_option("--scene", o.scene, "Scene to start in");
    cli.add_flag("--autopilot", o.autopilot, "A scripted player plays the game (for --seconds, default 60)");
    cli.add_option("--trace", o.trace, "Write one JSON line per game event to this file");
    cli.add_option("--autopilot-show", o.autopilotShow,
                   "pause@S, death@S, settings@S, video@S, levelup@S, quest@S, win@S, shop@S, family@S, "
                   "achievements@S, home@S, looks@S or map@S: "
                   "the scripted player opens that window (or asks for a rewarded video) at S seconds and "
                   "leaves it up; race@S, trail@S, balloon@S or night@S: it starts that quest at the nearest "
                   "giver and stands still; random@S: from S seconds on it mixes bursts of random input into "
                   "its play")
        ->check(CheckShow);
    cli.add_option("--record", o.record,
                   "Write the seed, the options, the starting save and every frame's input to this file");
    auto* replayOpt = cli.add_option("--replay", o.replay,
                                     "Play a recorded run again, headless or in the window, to the same end");
    cli.add_flag("--touch", o.touch, "Show the on-screen controls (and teach them) for this run");
    cli.add_option("--width", o.width, "Window width in pixels")->check(Number(64.0, 16384.0, true));
    cli.add_option("--height", o.height, "Window height in pixels")->check(Number(64.0, 16384.0, true));
    bool noVsync = false;
    cli.add_flag("--no-vsync", noVsync, "Do not wait for the display between frames");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help as an exception too. exit prints the help or the error and returns
        // 0 for help; any other code becomes 2.
        const int code = cli.exit(e);
        *exitCode = code == 0 ? 0 : 2;
        return std::nullopt;
    }
    // Counts how often the option was given instead of looking at the value, so --seed 0 is kept
    // apart from no seed.
    if (seedOpt->count()) o.seed = seed;
    if (replayOpt->count()) {
        // The run's own options come from the recording; only how to show it may be chosen.
        for (const char* own :
             {"--seconds", "--frames", "--seed", "--scene", "--autopilot", "--autopilot-show", "--record",
              "--screenshot", "--benchmark", "--width", "--height"}) {
            if (cli.count(own) == 0) continue;
            std::fprintf(stderr,
                         "mossgrove: %s cannot be given with --replay: the recording holds the run's own\n",
                         own);
            *exitCode = 2;
            return std::nullopt;
        }
    }
    o.vsync = !noVsync;
    // Loop takes the picture when the frame count equals this limit, so a screenshot needs a
    // positive one.
    if (!o.screenshot.empty() && o.frames < 0) o.frames = 5;
    // A screenshot run is left out because its frame number already ends it. If --frames is given
    // with --autopilot, both limits hold and the first one reached stops the run.
    if (o.autopilot && o.seconds < 0.f && o.screenshot.empty()) o.seconds = 60.f;
    if (!o.screenshot.empty() && o.headless) {
        std::fprintf(stderr,
                     "mossgrove: --screenshot needs a window; drop --headless and run under xvfb-run\n");
        *exitCode = 2;
        return std::nullopt;
    }
    // Loop prints the benchmark line with the window's renderer name, so it relies on this pair
    // being refused.
    if (o.benchmark && o.headless) {
        std::fprintf(stderr, "mossgrove: --benchmark measures drawing and needs a window; drop --headless\n");
        *exitCode = 2;
        return std::nullopt;
    }
    return o;
}

}  // namespace mossgrove
