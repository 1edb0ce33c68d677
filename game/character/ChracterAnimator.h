#pragma once
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "game/character/IControlable.h"

namespace engine {
class AnimatorController;
}

namespace Mossgrove::Game {

// Turns what the unit does into the parameters of its animation state machine (the machine itself
// is content: content/character_animator.json). Each state sets the whole group of flags, so the
// machine never sees, say, "Running" and "Jumping" at once.
class ChracterAnimator : public engine::Behaviour {
public:
    enum class State { Idle = 0, Move = 1, Attack = 2, Death = 3, Hit = 4, InAir = 5 };

    static constexpr const char* CONTROLLER_FILE = "character_animator.json";

    engine::Ref<IControlable> controlable;
    engine::Ref<engine::Animator> animator;

    // Parameter ids, from their names.
    const int rndHash = engine::Animator::StringToHash("Rnd");
    const int speedHash = engine::Animator::StringToHash("Speed");
    const int turnHash = engine::Animator::StringToHash("Turn");
    const int attackingHash = engine::Animator::StringToHash("Attacking");
    const int runningHash = engine::Animator::StringToHash("Running");
    const int jumpingHash = engine::Animator::StringToHash("Jumping");
    const int deathHash = engine::Animator::StringToHash("Death");
    const int deadHash = engine::Animator::StringToHash("Dead");  // named in the machine, never set
    const int attackHash = engine::Animator::StringToHash("Attack");
    const int getHitHash = engine::Animator::StringToHash("GetHit");
    const int runHash = engine::Animator::StringToHash("Run");
    const int jumpHash = engine::Animator::StringToHash("Jump");

    ChracterAnimator() = default;
    ChracterAnimator(const ChracterAnimator&) = default;

    void SetState(State state);

    void Start() override;

    // The state machine read from the content folder; throws Data::ContentError naming the file
    // and the field when it is missing or malformed.
    static std::shared_ptr<const engine::AnimatorController> LoadController();

protected:
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(controlable);
        map.Remap(animator);
    }

private:
    bool Fetch();
};

}  // namespace Mossgrove::Game
