#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

// The standard state machine of an animal driven by AnimalController: Idle and Locomotion
// (blended by "Vertical" in the renderer), Jump, Fall, Swim, one state per action and per
// attack, and Death, with the parameters of AnimalParams.
class AnimalAnimatorController {
public:
    struct ActionClip {
        int id = 0;          // the ActionID that plays it
        std::string state;   // state name
        float length = 1.f;  // seconds
    };
    struct Setup {
        std::vector<ActionClip> actions = {{1, "Sit", 2.f}, {2, "Eat", 1.2f}, {3, "Drink", 1.5f}};
        // Lengths of the attack states "Attack 1", "Attack 2", ...
        std::vector<float> attackLengths = {0.6f, 0.6f, 0.7f, 0.8f};
        float jumpLength = 0.5f;
        float deathLength = 1.5f;
        float fade = 0.1f;  // seconds of cross-fade between states
    };

    static std::shared_ptr<AnimatorController> Build(const Setup& setup);
    // Built once with the default setup and shared.
    static std::shared_ptr<const AnimatorController> Default();
    static std::string AttackStateName(int attackIndex);  // 1-based: "Attack 1"
};

}  // namespace engine
