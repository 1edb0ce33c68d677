#pragma once
#include <memory>

namespace engine {
class AnimatorController;
}

namespace Mossgrove::Game {

// The state machine an animal bot's animator plays: "Idle" and "Locomotion" by the float "Speed",
// four bites "Attack 1" to "Attack 4" chosen by the integer "RandAttack" (0 to 3) when the
// trigger "Attack" fires, and "Death" on the trigger "Death". The state names are the ones the
// renderer poses animals by.
class BotAnimatorController {
public:
    static constexpr float MOVING_SPEED = 0.1f;  // m/s of "Speed" above which the bot walks

    static std::shared_ptr<engine::AnimatorController> Build();
    // Built once and shared by every bot.
    static std::shared_ptr<const engine::AnimatorController> Default();
};

}  // namespace Mossgrove::Game
