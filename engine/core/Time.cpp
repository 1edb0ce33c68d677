/*
 * Supplies the real-time reading and resets the shared frame values. With a clock installed, time
 * counts from its installation; without one, unscaledTime is returned. Reset also removes the
 * clock.
 */
#include "engine/core/Time.h"

namespace engine {

static double (*g_clock)() = nullptr;
static double g_clockOrigin = 0.0;

float Time::realtimeSinceStartup() {
    // Subtracting in double before narrowing keeps precision when the clock's readings are large.
    if (g_clock) return static_cast<float>(g_clock() - g_clockOrigin);
    return unscaledTime;
}

void Time::SetRealtimeClock(double (*clock)()) {
    g_clock = clock;
    g_clockOrigin = clock ? clock() : 0.0;
}

void Time::Reset() {
    deltaTime = unscaledDeltaTime = time = unscaledTime = timeSinceLevelLoad = fixedTime = 0.f;
    fixedDeltaTime = 0.02f;
    maximumDeltaTime = 0.3333333f;
    timeScale = 1.f;
    frameCount = 0;
    inFixedTimeStep = false;
    g_clock = nullptr;
    g_clockOrigin = 0.0;
}

}  // namespace engine
