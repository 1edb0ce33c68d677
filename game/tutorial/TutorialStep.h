#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/tutorial/ChangeParent.h"

namespace Mossgrove::Game {

class GameMessage;

// One step of the tutorial: its message, what it shows, hides, pulses and lifts above the
// message window.
struct TutorialStep {
    std::string shortLocalizationMessage;  // may be empty
    std::string localizationMessage;
    std::vector<engine::Ref<engine::GameObject>> setActiveElements;
    std::vector<engine::Ref<engine::GameObject>> setInActiveElements;
    engine::Ref<engine::GameObject> objOnFirstPlane;
    bool clickable = false;
    bool timeIndependent = true;
    engine::Ref<engine::GameObject> scaleObj;
    ChangeParent changedObj;
    bool pulsedWasHidden = false;  // the pulsed element was shown only for the step
    engine::Ref<GameMessage> message;
    bool changeShortMessagePos = false;
    float shortMessageHeight = 0.f;

    static constexpr float PULSE_SCALE = 1.1f, PULSE_SECONDS = 1.f;
    static constexpr int PULSE_LOOPS = 5;
    static constexpr float PULSE_CLEARANCE = 2.f;  // screen pixels kept free towards a neighbour

    // The scale the pulse aims for: PULSE_SCALE, or less where the element's springy overshoot
    // would reach over a neighbour under the same parent (buttons set close in a column).
    static float PulseScaleFor(const engine::GameObject& pulse);

    void StartStep(GameMessage* message);
    // Puts the lifted element back (with its click flags) and hides again a pulsed element that was
    // hidden before (the Eat button shown for its step, with nothing to eat); what the step's lists
    // showed or hid stays so.
    void EndStep();
};

}  // namespace Mossgrove::Game
