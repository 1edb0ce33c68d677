/*
 * Counts BotKill events between Listen and Unlisten, which finds the event again through state;
 * each kill ends in CheckCompleted, even one that does not count.
 */
#include "game/achievements/AchievementKilled.h"

#include <limits>

#include "game/data/ContentNode.h"

namespace Mossgrove::Data::Achievement {

void AchievementKilled::Listen(Mossgrove::Game::GameState& gameState) {
    // Listening again moves the handler instead of adding a second one.
    Unlisten();
    state = &gameState;
    gameState.BotKill.Add(this, &AchievementKilled::OnBotKill);
}

void AchievementKilled::Unlisten() {
    if (auto* s = state.get()) s->BotKill.Remove(this, &AchievementKilled::OnBotKill);
    state = nullptr;
}

void AchievementKilled::OnBotKill(const std::string& name) {
    const bool counts = !needSpecialName || name == specialName;
    // At 2147483647 the count stays put, as one more would overflow.
    if (counts && achievementVal < std::numeric_limits<std::int32_t>::max()) ++achievementVal;
    CheckCompleted();
}

void AchievementKilled::ReadContent(const Data::ContentNode& entry) {
    needSpecialName = entry.Bool("needSpecialName", false);
    specialName = entry.String("specialName", "");
    // No bot has an empty name: such a hunt could never be finished.
    if (needSpecialName && specialName.empty())
        entry.Fail("specialName", "must not be empty when needSpecialName is true");
}

}  // namespace Mossgrove::Data::Achievement
