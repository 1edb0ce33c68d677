#include "app/AppOptions.h"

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
    return [=](const std::string& text) -> std::string {
        errno = 0;
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size() ||
            std::isspace(static_cast<unsigned char>(text[0])))
            return "must be a number, not '" + text + "'";
        if (!std::isfinite(v) || errno == ERANGE) return "must be a finite number, not '" + text + "'";
        if (whole && v != std::floor(v)) return "must be a whole number, not '" + text + "'";
        auto shown = [](double x) { return fmt::format("{:g}", x); };
        if (v < min) return "must be at least " + shown(min);
        if (v > max) return "must be at most " + shown(max);
        return {};
    };
}

std::string CheckShow(const std::string& v) {
    const auto at = v.find('@');
    const std::string what = v.substr(0, at);
    if (at == std::string::npos ||
        (what != "pause" && what != "death" && what != "settings" && what != "video" && what != "levelup" &&
         what != "shop" && what != "quest" && what != "win" && what != "looks"))
        return "expected pause@SECONDS, death@SECONDS, settings@SECONDS, video@SECONDS, levelup@SECONDS, "
               "quest@SECONDS, win@SECONDS, looks@SECONDS or "
               "shop@SECONDS";
    const std::string error = Number(0.0, 1e9, false)(v.substr(at + 1));
    return error.empty() ? error : "the time after @ " + error;
}

}  // namespace

std::optional<AppOptions> ParseOptions(int argc, char** argv, int* exitCode) {
    AppOptions o;
    CLI::App cli{"Mossgrove: a 3D animal life game"};
    cli.add_flag("--headless", o.headless, "Run without a window or sound device, fixed 1/60 s frames");
    cli.add_option("--seconds", o.seconds, "Stop after this many seconds of game time")
        ->check(Number(0.0, 1e9, false));
    cli.add_option("--frames", o.frames, "Stop after this many frames")->check(Number(1.0, 2e9, true));
    std::uint32_t seed = 0;
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the game's random numbers");
    cli.add_option("--data-dir", o.dataDir, "Folder for the save file, settings and log");
    cli.add_option("--screenshot", o.screenshot, "Write a PNG of frame --frames (default 5) and stop");
    cli.add_flag("--benchmark", o.benchmark, "Print frames per second of a crowd of 200 animals");
    cli.add_option("--scene", o.scene, "Scene to start in");
    cli.add_flag("--autopilot", o.autopilot, "A scripted player plays the game (for --seconds, default 60)");
    cli.add_option("--trace", o.trace, "Write one JSON line per game event to this file");
    cli.add_option("--autopilot-show", o.autopilotShow,
                   "pause@S, death@S, settings@S, video@S, levelup@S, quest@S, win@S, looks@S or shop@S: the "
                   "scripted "
                   "player opens "
                   "that window (or asks for a rewarded video) at S seconds and leaves it up")
        ->check(CheckShow);
    cli.add_flag("--touch", o.touch, "Show the on-screen controls (and teach them) for this run");
    cli.add_option("--width", o.width, "Window width in pixels")->check(Number(64.0, 16384.0, true));
    cli.add_option("--height", o.height, "Window height in pixels")->check(Number(64.0, 16384.0, true));
    bool noVsync = false;
    cli.add_flag("--no-vsync", noVsync, "Do not wait for the display between frames");
    cli.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen (F11 toggles)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = cli.exit(e);
        *exitCode = code == 0 ? 0 : 2;
        return std::nullopt;
    }
    if (seedOpt->count()) o.seed = seed;
    o.vsync = !noVsync;
    if (!o.screenshot.empty() && o.frames < 0) o.frames = 5;
    if (o.autopilot && o.seconds < 0.f && o.screenshot.empty()) o.seconds = 60.f;
    if (!o.screenshot.empty() && o.headless) {
        std::fprintf(stderr,
                     "mossgrove: --screenshot needs a window; drop --headless and run under xvfb-run\n");
        *exitCode = 2;
        return std::nullopt;
    }
    if (o.benchmark && o.headless) {
        std::fprintf(stderr, "mossgrove: --benchmark measures drawing and needs a window; drop --headless\n");
        *exitCode = 2;
        return std::nullopt;
    }
    return o;
}

}  // namespace mossgrove
