/*
 * Turns a unit's state into animator parameters, and loads the state machine that reads them.
 * SetState is the way in: it gets both references through Fetch, then writes the parameters of the
 * one state it was given. Bools describe a lasting condition, while triggers start a one-off
 * animation. The running and attacking bools also serve as memory between calls, so repeating the
 * same state every frame does not restart its animation.
 */
#include "game/character/ChracterAnimator.h"

#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/data/ContentError.h"
#include "game/data/ContentLoader.h"

namespace Mossgrove::Game {

std::shared_ptr<const engine::AnimatorController> ChracterAnimator::LoadController() {
    const Data::ContentNode node = Data::ContentLoader::Open(CONTROLLER_FILE);
    std::string error;
    // The reader prefixes its message with the source we give it; the file goes in the error's
    // own file slot instead.
    auto controller = engine::AnimatorController::FromJson(node.json(), "", &error);
    if (!controller) {
        // With an empty source the message can start with the bare separator, so ": bad field"
        // becomes "bad field". Searching back from position 0 tests only the start, and a later ":
        // " stays.
        if (error.rfind(": ", 0) == 0) error.erase(0, 2);
        throw Data::ContentError(Data::ContentLoader::PathOf(CONTROLLER_FILE), "", error);
    }
    return controller;
}

// Looks up only the references that are still empty, so a missing component is tried again on each
// call. Callers may dereference both only after it returns true.
bool ChracterAnimator::Fetch() {
    if (!controlable) controlable.Reset(GetComponent<IControlable>());
    if (!animator) animator.Reset(GetComponent<engine::Animator>());
    return controlable && animator;
}

void ChracterAnimator::Start() {
    if (Fetch()) animator->SetBool(deathHash, false);
}

void ChracterAnimator::SetState(State state) {
    // The unit may act before this component's first frame; the references are found then.
    if (!Fetch()) return;
    engine::Animator& a = *animator;
    switch (state) {
        case State::Idle:
            // The upper bound is exclusive, giving 0 to 4, and a new value is drawn on every call,
            // even when the unit is already idle.
            a.SetInteger(rndHash, engine::Random::Range(0, 5));
            a.SetFloat(speedHash, 0.f);
            a.SetFloat(turnHash, 0.f);
            a.SetBool(attackingHash, false);
            a.SetBool(runningHash, false);
            a.SetBool(jumpingHash, false);
            break;
        case State::Move:
            a.SetFloat(speedHash, controlable->Vertical());
            a.SetFloat(turnHash, controlable->Horizontal());
            a.SetBool(attackingHash, false);
            // Must read the flag before the next line sets it. The first Move fires the trigger
            // and later ones find true and skip it, until another state clears the flag.
            if (!a.GetBool(runningHash)) a.SetTrigger(runHash);
            a.SetBool(runningHash, true);
            a.SetBool(jumpingHash, false);
            break;
        case State::Attack:
            a.SetInteger(rndHash, engine::Random::Range(0, 3));
            a.SetFloat(speedHash, 0.f);
            a.SetFloat(turnHash, 0.f);
            a.SetBool(runningHash, false);
            a.SetBool(jumpingHash, false);
            if (!a.GetBool(attackingHash)) a.SetTrigger(attackHash);
            a.SetBool(attackingHash, true);
            break;
        case State::Death:
            // Speed and turn keep their last values here. No case of SetState lowers this flag
            // again; Start does.
            a.SetBool(deathHash, true);
            a.SetBool(runningHash, false);
            a.SetBool(jumpingHash, false);
            a.SetBool(attackingHash, false);
            break;
        case State::Hit:
            a.SetFloat(speedHash, 0.f);
            a.SetFloat(turnHash, 0.f);
            a.SetBool(attackingHash, false);
            a.SetBool(runningHash, false);
            a.SetTrigger(getHitHash);
            a.SetBool(jumpingHash, false);
            break;
        case State::InAir:
            a.SetInteger(rndHash, engine::Random::Range(0, 5));
            a.SetFloat(speedHash, 0.f);
            a.SetFloat(turnHash, 0.f);
            a.SetBool(attackingHash, false);
            a.SetBool(runningHash, false);
            a.SetTrigger(jumpHash);
            if (!a.GetBool(jumpingHash)) a.SetTrigger(jumpHash);
            a.SetBool(jumpingHash, true);
            break;
    }
}

}  // namespace Mossgrove::Game
