/*
 * Keeps one State record for the whole process, created on first use; StopAnalytics resets it to
 * its defaults and marks it stopped, and later calls return early.
 */
#include "game/ad/AnaliticsDisabler.h"

#include "engine/core/Log.h"

namespace Mossgrove::Ad {

namespace {
AnaliticsDisabler::State& TheState() {
    static AnaliticsDisabler::State s;
    return s;
}
}  // namespace

void AnaliticsDisabler::StopAnalytics() {
    State& s = TheState();
    if (s.stopped) return;
    s = State{};
    s.stopped = true;
    engine::Debug::Log("Analytics: off (none is built in; nothing is collected or sent)");
}

const AnaliticsDisabler::State& AnaliticsDisabler::state() {
    return TheState();
}

}  // namespace Mossgrove::Ad
