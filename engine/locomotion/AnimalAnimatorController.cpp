/*
 * Builds the animator state machine for an animal: parameters first, then the fixed states, their
 * returns to Idle and the any-state entries. Attacks and actions are added from the setup, one
 * state each, and share the same pattern of entry and return. Callers drive it purely through the
 * parameters, whose names must match the strings used here. Default builds one graph from an
 * unmodified Setup and shares it.
 */
#include "engine/locomotion/AnimalAnimatorController.h"

#include <string>

namespace engine {

std::string AnimalAnimatorController::AttackStateName(int attackIndex) {
    return "Attack " + std::to_string(attackIndex);
}

std::shared_ptr<AnimatorController> AnimalAnimatorController::Build(const Setup& setup) {
    using M = AnimatorConditionMode;
    auto c = std::make_shared<AnimatorController>();
    c->name = "Animal";
    c->AddFloat("Vertical");
    c->AddFloat("Horizontal");
    c->AddBool("Stand", true);
    c->AddBool("Grounded", true);
    c->AddBool("Jump");
    c->AddBool("Fall");
    c->AddBool("Swim");
    c->AddBool("Action");
    c->AddInt("ActionID", -1);
    c->AddTrigger("Attack1");
    c->AddInt("IDAttack");
    c->AddBool("Death");
    c->AddFloat("AnimSpeed", 1.f);

    auto& base = c->AddLayer("Base");
    auto& idle = base.AddState("Idle", 2.f, true).SetTag("Locomotion");
    auto& move = base.AddState("Locomotion", 1.f, true).SetTag("Locomotion").SetSpeedParameter("AnimSpeed");
    auto& jump = base.AddState("Jump", setup.jumpLength, false).SetTag("Jump");
    auto& fall = base.AddState("Fall", 1.f, true).SetTag("Fall");
    auto& swim = base.AddState("Swim", 1.2f, true).SetTag("Swim").SetSpeedParameter("AnimSpeed");
    auto& death = base.AddState("Death", setup.deathLength, false).SetTag("Death");
    const float f = setup.fade;

    // Opposite tests of one flag, so the pair cannot both apply and flicker.
    idle.AddTransition(move).AddCondition(M::IfNot, "Stand").Duration(f);
    move.AddTransition(idle).AddCondition(M::If, "Stand").Duration(f);
    // Jump must be cleared as well as Grounded set; otherwise the any-state entry below would
    // start the jump again from Idle. Fall returns by the same rule.
    jump.AddTransition(idle).AddCondition(M::If, "Grounded").AddCondition(M::IfNot, "Jump").Duration(f);
    fall.AddTransition(idle).AddCondition(M::If, "Grounded").AddCondition(M::IfNot, "Fall").Duration(f);
    swim.AddTransition(idle).AddCondition(M::IfNot, "Swim").Duration(f);

    // Any-state transitions in priority order; death ends everything.
    base.AddAnyStateTransition(death).AddCondition(M::If, "Death").Duration(f);
    // Death has no way out of its own, so each other any-state entry must refuse while Death is
    // set, or it would pull the animal out.
    base.AddAnyStateTransition(swim).AddCondition(M::If, "Swim").AddCondition(M::IfNot, "Death").Duration(f);
    base.AddAnyStateTransition(fall)
        .AddCondition(M::If, "Fall")
        .AddCondition(M::IfNot, "Swim")
        .AddCondition(M::IfNot, "Death")
        .Duration(f);
    base.AddAnyStateTransition(jump)
        .AddCondition(M::If, "Jump")
        .AddCondition(M::IfNot, "Swim")
        .AddCondition(M::IfNot, "Death")
        .Duration(f);
    for (size_t i = 0; i < setup.attackLengths.size(); ++i) {
        // Ids start at 1: attackLengths[0] becomes "Attack 1" and is chosen by IDAttack 1.
        int id = static_cast<int>(i) + 1;
        auto& attack = base.AddState(AttackStateName(id), setup.attackLengths[i], false).SetTag("Attack");
        // Has no condition, so the attack ends by exit time alone.
        attack.AddTransition(idle).ExitTime(1.f).Duration(f);
        base.AddAnyStateTransition(attack)
            .AddCondition(M::If, "Attack1")
            .AddCondition(M::Equals, "IDAttack", static_cast<float>(id))
            .AddCondition(M::If, "Grounded")
            .AddCondition(M::IfNot, "Swim")
            .AddCondition(M::IfNot, "Death")
            .Duration(f);
    }
    for (const ActionClip& a : setup.actions) {
        auto& action = base.AddState(a.state, a.length, false).SetTag("Action");
        action.AddTransition(idle).ExitTime(1.f).Duration(f);
        // ActionID must equal the clip's own id, not its place in the list, so ids have to be
        // unique.
        base.AddAnyStateTransition(action)
            .AddCondition(M::If, "Action")
            .AddCondition(M::Equals, "ActionID", static_cast<float>(a.id))
            .AddCondition(M::If, "Grounded")
            .AddCondition(M::IfNot, "Swim")
            .AddCondition(M::IfNot, "Death")
            .Duration(f);
    }
    return c;
}

std::shared_ptr<const AnimatorController> AnimalAnimatorController::Default() {
    // Built once, on first use; const, because every user shares it.
    static const std::shared_ptr<const AnimatorController> shared = Build(Setup{});
    return shared;
}

}  // namespace engine
