#include "game/achievements/AchievementStateCount.h"

#include <limits>

namespace Mossgrove::Data::Achievement {

void AchievementStateCount::Listen(Mossgrove::Game::GameState& gameState) {
    Unlisten();
    state = &gameState;
    source_ = &Source(gameState);
    source_->Add(this, &AchievementStateCount::OnEvent);
}

void AchievementStateCount::Unlisten() {
    // No virtual call here: this also runs from the destructor.
    if (state.get() && source_) source_->Remove(this, &AchievementStateCount::OnEvent);
    state = nullptr;
    source_ = nullptr;
}

void AchievementStateCount::OnEvent() {
    // A count kept for years stops at the top rather than wrapping negative.
    if (achievementVal < std::numeric_limits<std::int32_t>::max()) ++achievementVal;
    CheckCompleted();
}

}  // namespace Mossgrove::Data::Achievement
