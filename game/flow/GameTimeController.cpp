/*
 * Sets the global time scale before firing the matching event, so listeners already see the new
 * value.
 */
#include "game/flow/GameTimeController.h"

#include "engine/core/Time.h"

namespace Mossgrove::Game {

void GameTimeController::Pause() {
    engine::Time::timeScale = 0.f;
    PauseE.Invoke();
}

void GameTimeController::Resume() {
    engine::Time::timeScale = 1.f;
    ResumeE.Invoke();
}

void GameTimeController::Start() {
    Resume();
}

}  // namespace Mossgrove::Game
