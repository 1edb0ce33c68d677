/*
 * Keeps one character's experience, level and skill points, and tells listeners when they change.
 * AddXp turns experience into levels, each of which grants a point, and AddSkillPoint spends such
 * points on life, energy or attack. The sums in AddXp and the product in NeedXpForLevelUp are
 * worked out in 64 bits and then clamped to int.
 */
#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/skills/SkillData.h"

namespace Mossgrove::Skills {

namespace {
// A damaged save may hold huge values: saturate instead of overflowing.
int SaturatedInt(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

SkillData::CharacterSkills::CharacterSkills(std::string name, CharType type, Gender gender)
    : name(std::move(name)), charType(type), gender(gender) {}

SkillData::CharacterSkills::CharacterSkills(int avatarNum, std::string name, int skillAvailable,
                                            int skillLife, int skillAttack, int skillEnergy, int level,
                                            int currentXp, CharType charType, Gender gender)
    : name(std::move(name)),
      skillPointsAvailable(skillAvailable),
      skillLifePoints(skillLife),
      skillEnergyPoints(skillEnergy),
      skillAttackPoints(skillAttack),
      level(level),
      currentXp(currentXp),
      charType(charType),
      gender(gender),
      avatarNum(avatarNum) {}

int SkillData::CharacterSkills::NeedXpForLevelUp() const {
    // The multiplier is (level - 20): level 20 needs nothing, level 21 one last entry's worth.
    if (level >= MAX_LEVEL_DETERMINED_IN_TABLE)
        return SaturatedInt(static_cast<std::int64_t>(LevelXpTable.back()) *
                            (level - MAX_LEVEL_DETERMINED_IN_TABLE));
    // Levels below the table's limit index it directly; a negative level reads entry 0.
    return LevelXpTable[static_cast<std::size_t>(std::max(level, 0))];
}

void SkillData::CharacterSkills::AddXp(int xp) {
    if (xp <= 0) return;
    currentXp = SaturatedInt(static_cast<std::int64_t>(currentXp) + xp);
    const int need = NeedXpForLevelUp();
    // One call raises one level at most. With 100 needed, 90 held and 30 gained, 20 stay towards
    // the next level.
    if (currentXp >= need) {
        currentXp -= need;
        level = SaturatedInt(static_cast<std::int64_t>(level) + 1);
        skillPointsAvailable = SaturatedInt(static_cast<std::int64_t>(skillPointsAvailable) + 1);
        // Raised once level, experience and points are all updated, since LevelUpMenu saves the
        // game from inside this event.
        LevelChanged.Invoke(level);
    }
    XpChanged.Invoke();
}

void SkillData::CharacterSkills::AddSkillPoint(Skill skill) {
    if (skillPointsAvailable <= 0) return;
    switch (skill) {
        case Skill::Life:
            ++skillLifePoints;
            break;
        case Skill::Energy:
            ++skillEnergyPoints;
            break;
        case Skill::Attack:
            ++skillAttackPoints;
            break;
        default:
            // Leaves before the deduction, so an unknown skill costs no point.
            return;
    }
    --skillPointsAvailable;
    SkillPointsChanged.Invoke();
}

}  // namespace Mossgrove::Skills
