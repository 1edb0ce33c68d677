/*
 * Polls the input once per frame and passes it to the unit, which Awake looks up on the same
 * object unless one was already assigned; without a unit, Update does nothing.
 */
#include "game/character/PlayerInput.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace Mossgrove::Game {

void PlayerInput::Awake() {
    if (!controlableUnit) controlableUnit.Reset(GetComponent<IControlable>());
}

void PlayerInput::Update() {
    IControlable* unit = controlableUnit.get();
    if (!unit) return;
    const bool playing = engine::Time::timeScale > PAUSED_TIME_SCALE;
    unit->SetHorizontal(playing ? engine::Input::GetAxis(horizontalAxis) : 0.f);
    unit->SetVertical(playing ? engine::Input::GetAxis(verticalAxis) : 0.f);
    // Paused or not, a press is kept: the unit acts on it once the game runs again.
    if (engine::Input::GetButtonDown(ATTACK_BUTTON)) {
        // A captured pointer has no meaningful position over the interface, so the test is skipped
        // and the press counts as an attack.
        const bool overUi = ignorePressesOverUi && !engine::Input::pointerCaptured() &&
                            engine::EventSystem::current().IsPointerOverGameObject();
        if (!overUi) unit->SetAttack(true);
    }
    if (engine::Input::GetButtonDown(FLY_BUTTON)) unit->SetFly(true);
    if (engine::Input::GetButtonDown(JUMP_BUTTON)) unit->SetJump(true);
}

}  // namespace Mossgrove::Game
