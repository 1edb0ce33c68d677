#pragma once

namespace Mossgrove::Ad {

// The game has no analytics, performance reporting or device statistics, and sends nothing.
// StopAnalytics, run once at start-up, records that every one of them is off and says so once.
struct AnaliticsDisabler {
    struct State {
        bool analyticsEnabled = false;
        bool initializeOnStartup = false;
        bool performanceReporting = false;
        bool limitUserTracking = true;
        bool deviceStats = false;
        bool stopped = false;  // StopAnalytics ran
    };
    static void StopAnalytics();
    static const State& state();
};

}  // namespace Mossgrove::Ad
