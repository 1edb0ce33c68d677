#include "app/GameScenes.h"

#include <cstdio>

#include "app/App.h"
#include "engine/core/Log.h"
#include "game/ad/AnaliticsDisabler.h"
#include "game/autopilot/Autopilot.h"
#include "game/data/SaveData.h"
#include "game/flow/SaveAlert.h"
#include "game/scenes/GameScenes.h"
#include "game/trace/TraceRecorder.h"
#include "game/tutorial/TouchControls.h"

namespace mossgrove {

void RegisterGameScenes() {
    Mossgrove::Scenes::GameScenes::RegisterAll();
    App::defaultScene = Mossgrove::Scenes::GameScenes::BOOT;
}

bool StartGameServices(const AppOptions& options) {
    Mossgrove::Ad::AnaliticsDisabler::StopAnalytics();
    if (!options.trace.empty()) {
        std::string why;
        if (!Mossgrove::Trace::TraceRecorder::Open(options.trace, &why)) {
            std::fprintf(stderr, "mossgrove: %s\n", why.c_str());
            return false;
        }
    }
    if (options.touch) Mossgrove::Game::TouchControls::ForceOn(true);
    if (options.autopilot) {
        Mossgrove::Autopilot::AutopilotOptions a;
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

int GameExitStatus(bool headless) {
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
        if (headless) return 1;
    }
    return 0;
}

}  // namespace mossgrove
