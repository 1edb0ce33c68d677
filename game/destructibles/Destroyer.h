#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Rigidbody;
}

namespace Mossgrove::Game {

// A trigger volume that knocks over what it touches among the objects tagged "Destructible": a
// prop with a Destructible component is knocked the prop's own way; a tagged object without one
// gets the plain knock (DEFAULT_SCORE every touch, a body of its own for DEFAULT_PHYSICAL_TIME).
class Destroyer : public engine::Behaviour {
public:
    static constexpr const char* interractionTag = "Destructible";
    static constexpr int DEFAULT_SCORE = 3;              // before the game's multiplier
    static constexpr float DEFAULT_PHYSICAL_TIME = 3.f;  // game seconds
    static inline const std::vector<std::string> Sounds{"hit1", "hit2", "hit3", "hit4"};

    float explosionForce = 150.f;  // impulse given to what it knocks over

    Destroyer() = default;
    Destroyer(const Destroyer&) = default;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine RemoveBodyAfter(engine::Ref<engine::Rigidbody> body, float seconds);
};

}  // namespace Mossgrove::Game
