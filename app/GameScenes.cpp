/*
 * Connects the command line to the game: it registers the scenes, turns options into game
 * settings, and at the end turns the game's state into a summary line and an exit status. Most
 * settings travel through static members such as the prize clock and the tour plan, so they hold
 * for the whole process and not for one scene. StartGameServices stops at the first option it
 * cannot honour and leaves the later ones unapplied. GameExitStatus belongs at the very end,
 * because it closes the trace.
 */
#include "app/GameScenes.h"

#include <cstdio>

#include <fmt/format.h>

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ad/AnaliticsDisabler.h"
#include "game/autopilot/Autopilot.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/data/SaveData.h"
#include "game/flow/GameState.h"
#include "game/flow/SaveAlert.h"
#include "game/player/Player.h"
#include "game/prize/FreePrizeManager.h"
#include "game/scenes/GameScenes.h"
#include "game/skills/SkillData.h"
#include "game/trace/TraceRecorder.h"
#include "game/tutorial/TouchControls.h"
#include "game/world/WorldTour.h"

namespace mossgrove {

void RegisterGameScenes() {
    Mossgrove::Scenes::GameScenes::RegisterAll();
    App::defaultScene = Mossgrove::Scenes::GameScenes::BOOT;
}

// The plan's stop count times the frames per stop: a plan of 8 stops gives 8 * 90 = 720 frames.
int WorldBenchmarkFrames() {
    return static_cast<int>(Mossgrove::World::WorldTour::BenchmarkPlan().size()) *
           WORLD_BENCHMARK_FRAMES_PER_STOP;
}

bool StartGameServices(const AppOptions& options) {
    Mossgrove::Ad::AnaliticsDisabler::StopAnalytics();
    if (options.wallClockStartMs) {
        // A recorded run and its replays agree on the time of day: the free prize opens alike.
        using Clock = Mossgrove::Prize::FreePrizeManager::Clock;
        const auto start = Clock::time_point(std::chrono::milliseconds(*options.wallClockStartMs));
        // The clock is the recorded start plus the engine's unscaled time, so it never reads the
        // machine's own clock: 12.5 s into the run it stands at start + 12500 ms. The start is
        // captured by value because the lambda outlives this call.
        Mossgrove::Prize::FreePrizeManager::clock = [start] {
            return start + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(engine::Time::unscaledTime));
        };
    }
    if (!options.trace.empty()) {
        std::string why;
        if (!Mossgrove::Trace::TraceRecorder::Open(options.trace, &why)) {
            std::fprintf(stderr, "mossgrove: %s\n", why.c_str());
            return false;
        }
    }
    if (!options.view.empty()) {
        const auto stop = Mossgrove::World::WorldTour::Parse(options.view);
        if (!stop) {
            std::string places;
            for (const std::string& p : Mossgrove::World::WorldTour::PlaceNames()) places += " " + p;
            std::fprintf(stderr, "mossgrove: --view %s names no place (known:%s)\n", options.view.c_str(),
                         places.c_str());
            return false;
        }
        // A single stop replaces the whole plan, so the tour has no other place to go.
        Mossgrove::World::WorldTour::plan = {*stop};
    }
    // Comes after --view, so a benchmark overrides the chosen place. The scene named "benchmark"
    // is the separate crowd of animals and needs no tour.
    if (options.benchmark && options.scene != "benchmark") {
        Mossgrove::World::WorldTour::plan = Mossgrove::World::WorldTour::BenchmarkPlan();
        Mossgrove::World::WorldTour::framesPerStop = WORLD_BENCHMARK_FRAMES_PER_STOP;
        Mossgrove::World::WorldTour::report = true;
    }
    if (options.touch) Mossgrove::Game::TouchControls::ForceOn(true);
    if (options.autopilot) {
        Mossgrove::Autopilot::AutopilotOptions a;
        // A negative length means none was given and becomes 60 seconds; 0 is kept as it is.
        a.seconds = options.seconds >= 0.f ? options.seconds : 60.f;
        a.seed = options.seed.value_or(1);
        if (const auto at = options.autopilotShow.find('@'); at != std::string::npos) {
            a.show = options.autopilotShow.substr(0, at);
            a.showAt = std::stof(options.autopilotShow.substr(at + 1));
        }
        Mossgrove::Autopilot::AutopilotDriver::Start(a);
    }
    return true;
}

std::string GameSummaryLine() {
    auto* driver = Mossgrove::Autopilot::AutopilotDriver::Find();
    return driver ? driver->SummaryLine() : std::string();
}

// Each part that does not exist yet keeps its starting value, so the line can be made at any
// point: numbers stay 0 and the player is a JSON null. Runs are compared by this text, so a change
// of format or rounding makes earlier recordings look different.
std::string GameStateLine(int frames) {
    int level = 0, xp = 0, money = 0, food = 0;
    if (Mossgrove::Data::GameData* data = Mossgrove::Data::GameData::Instance()) {
        if (data->skillData)
            if (auto record = data->skillData->GetPlayerStats()) {
                level = record->Level();
                xp = record->CurrentXp();
            }
        if (data->moneyData) {
            money = data->moneyData->Money();
            food = data->moneyData->Food();
        }
    }
    std::string where = "null";
    if (Mossgrove::Game::GameState* game = Mossgrove::Game::GameState::instance.get())
        if (Mossgrove::Game::Player* player = game->player.get()) {
            const engine::Vector3 p = player->transform()->position();
            where = fmt::format("[{:.3f},{:.3f},{:.3f}]", p.x, p.y, p.z);
        }
    // Doubled braces are fmt's escape for a literal one. A result looks like
    // {"seconds":12.50,"frames":750,"level":3,"xp":40,"money":15,"food":2,"player":[1.000,0.250,-4.000]}.
    return fmt::format(
        R"({{"seconds":{:.2f},"frames":{},"level":{},"xp":{},"money":{},"food":{},"player":{}}})",
        engine::Time::unscaledTime, frames, level, xp, money, food, where);
}

int GameExitStatus(bool headless) {
    // Closed before any return, so the trace is finished on the failing paths too.
    Mossgrove::Trace::TraceRecorder::Close();
    if (auto error = Mossgrove::Scenes::GameScenes::StartupError()) {
        // The reason may quote a damaged file: nothing in it may drive the terminal.
        std::fprintf(stderr, "mossgrove: the game could not start: %s\n",
                     engine::Debug::Printable(*error).c_str());
        return 1;
    }
    using Mossgrove::Data::SaveData;
    if (SaveData::FailureCount() > 0) {
        // A run that lost progress must not look like one that kept it.
        std::fprintf(stderr, "mossgrove: %s%s (%d failed saves)\n", Mossgrove::Game::SaveAlert::PREFIX,
                     engine::Debug::Printable(SaveData::LastFailure()).c_str(), SaveData::FailureCount());
        // With a window the failure is printed but the status stays 0; only a headless run reports
        // it to its caller.
        if (headless) return 1;
    }
    return 0;
}

}  // namespace mossgrove
