#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/utils/EnumTraits.h"
#include "game/utils/ObservableList.h"

namespace Mossgrove::Data {
class ContentNode;
}

namespace Mossgrove::Skills {

// The skills records of the player's family: the player, the mate and each baby.
class SkillData {
public:
    enum class CharType { Player = 0, Consort = 1, Baby = 2 };
    enum class Gender { Male = 0, Female = 1 };
    enum class Skill { Life = 0, Energy = 1, Attack = 2 };

    // One character's name, experience, level and skill points. The fields are in the order the
    // save file writes them.
    class CharacterSkills {
    public:
        engine::Event<int> LevelChanged;  // the new level
        engine::Event<> XpChanged;
        engine::Event<> SkillPointsChanged;
        std::optional<std::string> name;  // null in a save stays null, as a .NET string may be
        int skillPointsAvailable = 0;
        int skillLifePoints = 0;
        int skillEnergyPoints = 0;
        int skillAttackPoints = 0;
        int level = 1;
        int currentXp = 0;
        CharType charType = CharType::Player;
        Gender gender = Gender::Male;
        int avatarNum = 0;

        CharacterSkills() = default;
        CharacterSkills(std::string name, CharType type, Gender gender);
        // Copies every field; the copy starts with no event handlers.
        CharacterSkills(const CharacterSkills& other) = default;
        CharacterSkills(int avatarNum, std::string name, int skillAvailable, int skillLife, int skillAttack,
                        int skillEnergy, int level, int currentXp, CharType charType, Gender gender);
        CharacterSkills& operator=(const CharacterSkills&) = delete;

        int Level() const { return level; }
        int CurrentXp() const { return currentXp; }
        int SkillPointsAvailable() const { return skillPointsAvailable; }
        int AttackSkillPoints() const { return skillAttackPoints; }
        int EnergySkillPoints() const { return skillEnergyPoints; }
        int LifeSkillPoints() const { return skillLifePoints; }
        const std::string& Name() const {
            static const std::string none;
            return name ? *name : none;
        }
        void SetName(std::string value) { name = std::move(value); }

        // Experience that takes the current level to the next. Past the table it grows by the
        // last entry per level, starting from nothing at level 20.
        int NeedXpForLevelUp() const;
        // At most one level per call; the surplus stays for the next gain.
        void AddXp(int xp);
        void AddSkillPoint(Skill skill);
    };

    using CharacterList = Utils::ObservableList<std::shared_ptr<CharacterSkills>>;

    SkillData() = default;
    SkillData(const SkillData&) = delete;  // an asset is shared by reference, never copied
    SkillData& operator=(const SkillData&) = delete;

    // In order of creation, the player first. A load replaces the whole list with a new one, so
    // whoever follows its events subscribes again.
    std::shared_ptr<CharacterList> characters = std::make_shared<CharacterList>();

    // Indexed by the current level; entry 0 is never used because levels start at 1.
    static constexpr std::array<int, 20> LevelXpTable{50,   100,  150,  225,  290,  390,  500,
                                                      640,  780,  1000, 1200, 1600, 1900, 2300,
                                                      2700, 3200, 3800, 4500, 5500, 6900};
    static constexpr int MAX_LEVEL_DETERMINED_IN_TABLE = 20;

    // The first record of type Player, or null.
    std::shared_ptr<CharacterSkills> GetPlayerStats() const;
    std::vector<std::shared_ptr<CharacterSkills>> GetCharsOfType(CharType type) const;
    bool HasNoCosort() const;

    // The authored asset: {"characters": [{"name", "skillPointsAvailable", "skillLifePoints",
    // "skillEnergyPoints", "skillAttackPoints", "level", "currentXp", "charType", "gender",
    // "avatarNum"}, ...]} with the enumerations by name ("Player", "Female").
    static std::shared_ptr<SkillData> FromContent(const Data::ContentNode& root);
};

using CharacterSkills = SkillData::CharacterSkills;

}  // namespace Mossgrove::Skills

template <>
struct Mossgrove::Utils::EnumTraits<Mossgrove::Skills::SkillData::CharType> {
    using E = Mossgrove::Skills::SkillData::CharType;
    static constexpr std::array values{E::Player, E::Consort, E::Baby};
    static constexpr std::array<std::string_view, 3> names{"Player", "Consort", "Baby"};
};
template <>
struct Mossgrove::Utils::EnumTraits<Mossgrove::Skills::SkillData::Gender> {
    using E = Mossgrove::Skills::SkillData::Gender;
    static constexpr std::array values{E::Male, E::Female};
    static constexpr std::array<std::string_view, 2> names{"Male", "Female"};
};
template <>
struct Mossgrove::Utils::EnumTraits<Mossgrove::Skills::SkillData::Skill> {
    using E = Mossgrove::Skills::SkillData::Skill;
    static constexpr std::array values{E::Life, E::Energy, E::Attack};
    static constexpr std::array<std::string_view, 3> names{"Life", "Energy", "Attack"};
};
