#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace Mossgrove::Game {

// Pauses the game by stopping the global time scale and tells the components that care. There is
// no pause counter: two pauses are undone by one resume.
class GameTimeController : public engine::Behaviour {
public:
    engine::Event<> PauseE;
    engine::Event<> ResumeE;

    void Pause();
    void Resume();
    // A game scene always starts running, whatever the time scale was when the last one ended.
    void Start() override;
};

}  // namespace Mossgrove::Game
