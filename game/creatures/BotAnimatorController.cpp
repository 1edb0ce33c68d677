/*
 * Assembles the animal animation graph in code: parameters first, then the states and the
 * transitions that test them. Speed moves the graph between the two locomotion states, while bites
 * and death can interrupt whatever is playing. Build makes a fresh, editable controller at each
 * call, and Default keeps one read-only instance.
 */
#include "game/creatures/BotAnimatorController.h"

#include <string>

#include "engine/anim/AnimatorController.h"

namespace Mossgrove::Game {

std::shared_ptr<engine::AnimatorController> BotAnimatorController::Build() {
    using M = engine::AnimatorConditionMode;
    constexpr float kFade = 0.1f;
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Bot";
    c->AddFloat("Speed");
    c->AddTrigger("Death");
    c->AddTrigger("Attack");
    c->AddInt("RandAttack");

    auto& base = c->AddLayer("Base");
    auto& idle = base.AddState("Idle", 2.f, true).SetTag("Locomotion");
    auto& move = base.AddState("Locomotion", 1.f, true).SetTag("Locomotion");
    auto& death = base.AddState("Death", 1.5f, false).SetTag("Death");
    // At exactly 0.1 neither this test nor the reverse one holds, so the current state stays.
    idle.AddTransition(move).AddCondition(M::Greater, "Speed", MOVING_SPEED).Duration(kFade);
    move.AddTransition(idle).AddCondition(M::Less, "Speed", MOVING_SPEED).Duration(kFade);
    base.AddAnyStateTransition(death).AddCondition(M::If, "Death").Duration(kFade);
    for (int i = 0; i < 4; ++i) {
        auto& bite = base.AddState("Attack " + std::to_string(i + 1), 0.8f, false).SetTag("Attack");
        // A bite plays to its end and returns to idle; a moving bot goes on to Locomotion from
        // there.
        bite.AddTransition(idle).ExitTime(1.f).Duration(kFade);
        // RandAttack counts from 0 and the names from 1, so a value of 2 plays "Attack 3".
        base.AddAnyStateTransition(bite)
            .AddCondition(M::If, "Attack")
            .AddCondition(M::Equals, "RandAttack", static_cast<float>(i))
            .Duration(kFade);
    }
    return c;
}

std::shared_ptr<const engine::AnimatorController> BotAnimatorController::Default() {
    static const std::shared_ptr<const engine::AnimatorController> shared = Build();
    return shared;
}

}  // namespace Mossgrove::Game
