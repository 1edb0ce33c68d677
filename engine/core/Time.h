#pragma once

namespace engine {

// Frame timing, written by the engine once per frame (and per fixed step), read by everyone.
struct Time {
    static inline float deltaTime = 0.f;                // seconds of game time this frame (scaled)
    static inline float unscaledDeltaTime = 0.f;        // seconds of real time this frame
    static inline float time = 0.f;                     // game seconds since start (frozen at timeScale 0)
    static inline float unscaledTime = 0.f;             // real seconds since start, frame-stepped
    static inline float timeSinceLevelLoad = 0.f;       // game seconds since the last single scene load
    static inline float fixedDeltaTime = 0.02f;         // seconds per physics step
    static inline float fixedTime = 0.f;                // game seconds at the current physics step
    static inline float maximumDeltaTime = 0.3333333f;  // cap on game time per frame for physics
    static inline float timeScale = 1.f;                // global game speed; 0 pauses
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;

    // Real seconds since start from the injectable clock (by default the sum of frame deltas,
    // so a test or headless run is deterministic).
    static float realtimeSinceStartup();
    static void SetRealtimeClock(double (*clock)());
    static void Reset();
};

}  // namespace engine
