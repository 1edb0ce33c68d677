#pragma once
#include "engine/core/Behaviour.h"

namespace Mossgrove::Utils {

// A cooldown counted in game time, so it stands still while the game is paused.
class Timer : public engine::Behaviour {
public:
    float curTime = 0.f;   // seconds since the last reset
    float cooldown = 0.f;  // seconds

    float Cooldown() const { return cooldown; }
    // Also restarts the count.
    void SetCooldown(float value) {
        cooldown = value;
        curTime = 0.f;
    }
    bool Ready() const { return curTime >= cooldown; }
    void Reset() { curTime = 0.f; }

    void Awake() override { curTime = 0.f; }
    void Update() override;
};

}  // namespace Mossgrove::Utils
