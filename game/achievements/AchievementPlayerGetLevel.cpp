/*
 * Mirrors the player's level into achievementVal through LevelChanged, holding the skills record
 * from Listen to Unlisten so that the handler is removed from the same record it was added to.
 */
#include "game/achievements/AchievementPlayerGetLevel.h"

#include "game/data/GameData.h"

namespace Mossgrove::Data::Achievement {

void AchievementPlayerGetLevel::Listen(Mossgrove::Game::GameState& gameState) {
    (void)gameState;
    Unlisten();
    Data::GameData* registry = Data::GameData::Instance();
    if (!registry || !registry->skillData) return;
    skills = registry->skillData->GetPlayerStats();
    if (!skills) return;
    skills->LevelChanged.Add(this, &AchievementPlayerGetLevel::OnLevelChanged);
    // No event has to arrive first: a player already at level 7 meets a threshold of 5 here.
    OnLevelChanged(skills->Level());
}

void AchievementPlayerGetLevel::Unlisten() {
    if (skills) skills->LevelChanged.Remove(this, &AchievementPlayerGetLevel::OnLevelChanged);
    skills.reset();
}

void AchievementPlayerGetLevel::OnLevelChanged(int level) {
    (void)level;
    // The record's level, not the argument: it is the player's current level either way.
    if (skills) achievementVal = skills->Level();
    CheckCompleted();
}

}  // namespace Mossgrove::Data::Achievement
