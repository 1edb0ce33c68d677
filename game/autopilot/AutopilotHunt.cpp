// The scripted player's patience with a hunt: prey it neither gets closer to nor hurts for a few
// seconds (up on a rock, across deep water, behind a fence the paths do not pass) is given up for
// a while, and the next choice of goal passes it over.
#include <algorithm>

#include "engine/core/Transform.h"
#include "game/autopilot/Autopilot.h"
#include "game/creatures/AnimalBotCore.h"

namespace Mossgrove::Autopilot {

using namespace engine;

bool AutopilotDriver::GiveUpHunt(Game::AnimalBotCore& prey, const Vector3& at) {
    const float now = Now();
    const float distance = glm::length(prey.transform()->position() - at);
    // A new prey, or the chase left for a while (a quest's errand came first): watch afresh.
    if (watchedPrey_.get() != &prey || now - watchedLast_ > 1.f) {
        watchedPrey_.Reset(&prey);
        watchedSince_ = now;
        watchedBest_ = distance;
        watchedHealth_ = prey.currHealth;
    }
    watchedLast_ = now;
    // Closing in, or biting home: the hunt goes on.
    if (distance < watchedBest_ - HUNT_GAIN || prey.currHealth < watchedHealth_) {
        watchedSince_ = now;
        watchedBest_ = std::min(watchedBest_, distance);
        watchedHealth_ = prey.currHealth;
        return false;
    }
    if (now - watchedSince_ < HUNT_PATIENCE) return false;
    std::erase_if(givenUp_, [now](const GivenUp& g) { return !g.bot.get() || g.until <= now; });
    givenUp_.push_back({watchedPrey_, now + GIVE_UP_FOR});
    watchedPrey_.Reset();
    prey_.Reset();
    nextThink_ = now;  // another goal at once, not after the rest of the think period
    return true;
}

bool AutopilotDriver::HuntGivenUp(const Game::AnimalBotCore* bot) const {
    const float now = Now();
    return std::any_of(givenUp_.begin(), givenUp_.end(),
                       [&](const GivenUp& g) { return g.bot.get() == bot && g.until > now; });
}

}  // namespace Mossgrove::Autopilot
