/*
 * Passes experience gains on to skill records; when Start found no game data, skills or player
 * record, gains meant for the player are dropped without notice.
 */
#include "game/skills/SkillController.h"

#include "game/data/GameData.h"

namespace Mossgrove::Skills {

void SkillController::Start() {
    auto* data = Data::GameData::Instance();
    if (!data) return;
    skills = data->skillData;
    playerSkills = skills ? skills->GetPlayerStats() : nullptr;
}

void SkillController::AddXpToPlayer(int xpPoints) {
    if (playerSkills) playerSkills->AddXp(xpPoints);
}

void SkillController::AddXpToCharacter(SkillData::CharacterSkills& character, int xpPoints) {
    character.AddXp(xpPoints);
}

}  // namespace Mossgrove::Skills
