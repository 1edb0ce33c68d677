#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Mossgrove::Utils {

// Destroys its object destroyTime game seconds after it was (last) enabled.
class TimeDestroyer : public engine::Behaviour {
public:
    float destroyTime = 0.f;  // seconds

    TimeDestroyer() = default;
    TimeDestroyer(const TimeDestroyer& other) : engine::Behaviour(other), destroyTime(other.destroyTime) {}

    void OnEnable() override;
    // Switching the component off abandons the wait: the next enable starts a full one.
    void OnDisable() override;

private:
    engine::Routine DestroyLater();
    engine::RoutineHandle wait_;
};

}  // namespace Mossgrove::Utils
