#pragma once
#include <stdexcept>
#include <string>
#include <string_view>

namespace Mossgrove::Data::Save {

// The library the save file names for every game class. Kept byte for byte: a .NET reader
// resolves the record classes through it.
inline constexpr std::string_view ASSEMBLY_NAME =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Class names as the file records them; nested classes as "Outer+Inner".
inline constexpr std::string_view ISAVABLE_CLASS = "Mossgrove.Data.ISavable";
inline constexpr std::string_view UPGRADE_SAVE_CLASS = "Mossgrove.Data.UpgradeSaveData";
inline constexpr std::string_view CUSTOMIZATION_SAVE_CLASS = "Mossgrove.Data.CustomizationSaveData";
inline constexpr std::string_view PHENOTYPE_CLASS =
    "Mossgrove.Menu.Customization.CustomizationData+Phenotype";
inline constexpr std::string_view LEVEL_SAVE_CLASS = "Mossgrove.Data.Levels.LevelSaveData";
inline constexpr std::string_view MONEY_SAVE_CLASS = "Mossgrove.Data.MoneySaveData";
inline constexpr std::string_view SKILL_SAVE_CLASS = "Mossgrove.Skills.SkillSaveData";
inline constexpr std::string_view CHARACTER_SKILLS_CLASS = "Mossgrove.Skills.SkillData+CharacterSkills";
inline constexpr std::string_view CHAR_TYPE_CLASS = "Mossgrove.Skills.SkillData+CharType";
inline constexpr std::string_view GENDER_CLASS = "Mossgrove.Skills.SkillData+Gender";
inline constexpr std::string_view HOME_SAVE_CLASS = "Mossgrove.Data.HomeSaveData";
inline constexpr std::string_view ACHIEVEMENT_SAVE_CLASS = "Mossgrove.Data.AchievementSaveData";
inline constexpr std::string_view ACHIEVE_SAVE_CLASS = "Mossgrove.Data.AchievementSaveData+AchieveSave";

// The stream is well-formed but is not this game's save: a root of another type, a record of
// an unknown class, a missing member or one of the wrong type. The message names the class
// and the member.
class SaveSchemaError : public std::runtime_error {
public:
    explicit SaveSchemaError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Mossgrove::Data::Save
