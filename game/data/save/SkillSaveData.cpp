/*
 * Moves the skill records between the live skill asset, the snapshot held in `characters`, and a
 * serialized value tree. Saving takes Save and then ToValue; loading takes FromValue and then
 * Load. Save and Load both copy the records, so the snapshot and the live list hold separate
 * objects. LoadDefault writes to the live asset alone and leaves the snapshot as it was.
 */
#include "game/data/save/SkillSaveData.h"

#include <fmt/format.h>

#include "engine/serialization/nrbf/Builders.h"
#include "engine/serialization/nrbf/ClassBuilder.h"
#include "game/data/GameData.h"
#include "game/data/save/RecordReader.h"
#include "game/data/save/SaveSchema.h"

namespace Mossgrove::Skills {

using namespace Data::Save;
using engine::nrbf::MemberType;
using engine::nrbf::PrimitiveType;

// The GameData instance and its skillData must exist before Save, Load or LoadDefault runs, as
// neither pointer is checked here.
SkillData& SkillSaveData::Data() const {
    return *Data::GameData::Instance()->skillData;
}

// Null entries are dropped, so positions can shift: a live list of A, null, B is saved as A, B.
// Load and ToValue dereference every entry unchecked and rely on this.
void SkillSaveData::Save() {
    characters.clear();
    for (const auto& c : *Data().characters)
        if (c) characters.push_back(std::make_shared<CharacterSkills>(*c));
}

void SkillSaveData::Load() {
    // Copying a second time keeps the snapshot apart from play: progress made after a load does
    // not reach `characters`, and the same snapshot can be loaded again.
    std::vector<std::shared_ptr<CharacterSkills>> copies;
    copies.reserve(characters.size());
    for (const auto& c : characters) copies.push_back(std::make_shared<CharacterSkills>(*c));
    auto list = std::make_shared<SkillData::CharacterList>();
    list->AddRange(copies);
    // The list is handed over only once it is filled, so the asset never shows a half-loaded
    // family.
    Data().characters = std::move(list);
}

void SkillSaveData::LoadDefault() {
    auto list = std::make_shared<SkillData::CharacterList>();
    // Added fires, but the list is new: nobody can be listening yet.
    list->Add(std::make_shared<CharacterSkills>(0, "Player", 0, 0, 0, 0, 1, 0, SkillData::CharType::Player,
                                                SkillData::Gender::Male));
    Data().characters = std::move(list);
}

// FromValue looks members up by name, so a member or enum class renamed here must be renamed there
// too, and files already written keep the old name.
engine::nrbf::Value SkillSaveData::ToValue() const {
    const std::string library(ASSEMBLY_NAME);
    // The records' events are delegate fields to a .NET reader; the file always holds them null.
    const MemberType intCallback = MemberType::SystemClass(
        engine::nrbf::GenericTypeName("System.Action`1", {MemberType::Primitive(PrimitiveType::Int32)}));
    // LevelChanged is declared with an int argument, the other two events with none; a null member
    // still passes its declared type to the builder.
    const MemberType callback = MemberType::SystemClass("System.Action");
    const MemberType charType = MemberType::Class(std::string(CHAR_TYPE_CLASS), library);
    const MemberType gender = MemberType::Class(std::string(GENDER_CLASS), library);
    std::vector<engine::nrbf::Value> items;
    items.reserve(characters.size());
    for (const auto& c : characters) {
        items.push_back(engine::nrbf::ClassBuilder(std::string(CHARACTER_SKILLS_CLASS), library)
                            .Null("LevelChanged", intCallback)
                            .Null("XpChanged", callback)
                            .Null("SkillPointsChanged", callback)
                            .String("name", c->name)
                            .Int32("skillPointsAvailable", c->skillPointsAvailable)
                            .Int32("skillLifePoints", c->skillLifePoints)
                            .Int32("skillEnergyPoints", c->skillEnergyPoints)
                            .Int32("skillAttackPoints", c->skillAttackPoints)
                            .Int32("level", c->level)
                            .Int32("currentXp", c->currentXp)
                            .Add("charType", charType,
                                 engine::nrbf::MakeEnum(std::string(CHAR_TYPE_CLASS), library,
                                                        static_cast<std::int32_t>(c->charType)))
                            .Add("gender", gender,
                                 engine::nrbf::MakeEnum(std::string(GENDER_CLASS), library,
                                                        static_cast<std::int32_t>(c->gender)))
                            .Int32("avatarNum", c->avatarNum)
                            .Build());
    }
    return engine::nrbf::ClassBuilder(std::string(SKILL_SAVE_CLASS), library)
        .Add("characters",
             engine::nrbf::MakeList(MemberType::Class(std::string(CHARACTER_SKILLS_CLASS), library),
                                    std::move(items)))
        .Build();
}

// Fills a local record and leaves the live asset alone, so a read that throws changes nothing in
// the game; the result takes effect only through Load.
SkillSaveData SkillSaveData::FromValue(const engine::nrbf::Value& value) {
    RecordReader r(value, SKILL_SAVE_CLASS, std::string(SKILL_SAVE_CLASS));
    const std::vector<engine::nrbf::Value> items =
        ListItems(r.Get("characters"), CHARACTER_SKILLS_CLASS, r.where() + ".characters");
    SkillSaveData record;
    // The index in the path counts from zero: the third character is read under a path ending in
    // `.characters[2]`.
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The three event members are not read: handlers never come back from a file.
        RecordReader c(items[i], CHARACTER_SKILLS_CLASS, fmt::format("{}.characters[{}]", r.where(), i));
        auto skills = std::make_shared<CharacterSkills>();
        skills->name = c.String("name");
        skills->skillPointsAvailable = c.Int32("skillPointsAvailable");
        skills->skillLifePoints = c.Int32("skillLifePoints");
        skills->skillEnergyPoints = c.Int32("skillEnergyPoints");
        skills->skillAttackPoints = c.Int32("skillAttackPoints");
        skills->level = c.Int32("level");
        skills->currentXp = c.Int32("currentXp");
        // ToValue stores both enums as their int32 values, so renumbering an enumerator changes
        // what existing saves mean.
        skills->charType = static_cast<SkillData::CharType>(c.Enum("charType", CHAR_TYPE_CLASS));
        skills->gender = static_cast<SkillData::Gender>(c.Enum("gender", GENDER_CLASS));
        skills->avatarNum = c.Int32("avatarNum");
        record.characters.push_back(std::move(skills));
    }
    return record;
}

}  // namespace Mossgrove::Skills
