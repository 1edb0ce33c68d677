/*
 * Rebuilds the save records from JSON and is strict about it: a mistyped or unknown member throws
 * with its JSON path. RecordsFromJson checks the array's length and hands each element to the
 * function for the record at that position. That function wraps the element in a JsonObject, which
 * checks the class name, reads members by type and notes each name it has read. A closing
 * CheckAllRead rejects any names left over, so it has to follow the last read.
 */
#include "tools/mossgrove-save/SaveJson.h"

#include <limits>
#include <set>
#include <stdexcept>
#include <string>

#include "game/customization/Phenotype.h"
#include "game/data/save/SaveSchema.h"

namespace mossgrove_save {

namespace {

using Json = nlohmann::ordered_json;
using namespace Mossgrove::Data;

[[noreturn]] void Fail(const std::string& path, const std::string& problem) {
    throw std::runtime_error(path + ": " + problem);
}

// One JSON object standing for a class object: its "class" must be `className`, and every
// member must be read exactly once, so a misspelt member is an error rather than a lost value.
class JsonObject {
public:
    JsonObject(const Json& json, std::string_view className, std::string path)
        : json_(json), path_(std::move(path)) {
        if (!json.is_object()) Fail(path_, "expected an object of class " + std::string(className));
        auto it = json.find("class");
        // The order of the tests matters: the iterator is dereferenced only if it was found, and
        // get runs only on a string, since on another type it would throw a JSON error without the
        // path.
        if (it == json.end() || !it->is_string() || it->get<std::string>() != className)
            Fail(path_ + ".class", "expected \"" + std::string(className) + "\"");
        // Counts as read from the start, or CheckAllRead would reject the class member of every
        // object.
        seen_.insert("class");
    }

    // Throws if the member is absent, else marks it as read. The reference points into the
    // caller's JSON, not into this object, so it lives as long as that document does.
    const Json& Get(const std::string& member) {
        auto it = json_.find(member);
        if (it == json_.end()) Fail(Path(member), "missing");
        seen_.insert(member);
        return *it;
    }
    bool Has(const std::string& member) const { return json_.contains(member); }
    std::string Path(const std::string& member) const { return path_ + "." + member; }

    bool Bool(const std::string& member) { return ToBool(Get(member), Path(member)); }
    std::int32_t Int32(const std::string& member) { return ToInt32(Get(member), Path(member)); }
    // A wrong element is reported by its position: a number at index 2 of boughtHats gives
    // "[1].boughtHats[2]: expected true or false". An empty array gives an empty vector, and no
    // length is enforced here.
    std::vector<bool> Bools(const std::string& member) {
        const Json& a = Array(member);
        std::vector<bool> out;
        for (std::size_t i = 0; i < a.size(); ++i) out.push_back(ToBool(a[i], Path(member) + Index(i)));
        return out;
    }
    std::vector<std::int32_t> Int32s(const std::string& member) {
        const Json& a = Array(member);
        std::vector<std::int32_t> out;
        for (std::size_t i = 0; i < a.size(); ++i) out.push_back(ToInt32(a[i], Path(member) + Index(i)));
        return out;
    }
    const Json& Array(const std::string& member) {
        const Json& a = Get(member);
        if (!a.is_array()) Fail(Path(member), "expected an array");
        return a;
    }
    // A callback member: the game never writes handlers, so only null is accepted.
    void Null(const std::string& member) {
        // An absent callback is accepted as well. One that is present goes through Get, so that
        // CheckAllRead sees it as read.
        if (!Has(member)) return;
        if (!Get(member).is_null()) Fail(Path(member), "expected null (handlers are not saved)");
    }

    // Walks the keys the JSON really has and fails on the first one that was not asked for. With
    // gold, food and goldd in the money record, the error is "[3].goldd: is not a member of this
    // record". Calling it before the last read would reject valid members.
    void CheckAllRead() const {
        for (auto it = json_.begin(); it != json_.end(); ++it)
            if (!seen_.contains(it.key())) Fail(Path(it.key()), "is not a member of this record");
    }

    static std::string Index(std::size_t i) { return "[" + std::to_string(i) + "]"; }

private:
    static bool ToBool(const Json& v, const std::string& path) {
        if (!v.is_boolean()) Fail(path, "expected true or false");
        return v.get<bool>();
    }
    static std::int32_t ToInt32(const Json& v, const std::string& path) {
        constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
        constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
        // The library keeps integers as signed or unsigned, and each is compared in its own type.
        // Read as signed, 18446744073709551615 would become -1 and pass; compared as unsigned it
        // is above 2147483647 and fails. -2147483648 takes the signed branch and passes. A number
        // written as 5.0 is a float and is refused, although it is whole.
        const bool ok = v.is_number_integer() &&
                        (v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                                                : v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi);
        if (!ok) Fail(path, "expected a 32-bit integer");
        return static_cast<std::int32_t>(v.get<std::int64_t>());
    }

    // Held by reference, so the wrapped JSON must outlive this object.
    const Json& json_;
    std::string path_;
    // Names read so far through Get, plus "class".
    std::set<std::string> seen_;
};

// The "[0]" is only the start of the paths in error messages. It must agree with the index
// RecordsFromJson uses for this record, or errors would point at the wrong element; the same holds
// for the functions below.
UpgradeSaveData Upgrades(const Json& json) {
    JsonObject o(json, Save::UPGRADE_SAVE_CLASS, "[0]");
    UpgradeSaveData r;
    r.currentUpgradeLevel = o.Int32s("currentUpgradeLevel");
    o.CheckAllRead();
    return r;
}

CustomizationSaveData Customization(const Json& json) {
    JsonObject o(json, Save::CUSTOMIZATION_SAVE_CLASS, "[1]");
    CustomizationSaveData r;
    r.firstLaunch = o.Bool("firstLaunch");
    r.showTutorial = o.Bool("showTutorial");
    r.boughtMagic = o.Bools("boughtMagic");
    r.boughtSkins = o.Bools("boughtSkins");
    r.boughtHats = o.Bools("boughtHats");
    r.babyBoughtSkins = o.Bools("babyBoughtSkins");
    JsonObject shape(o.Get("phenotype"), Save::PHENOTYPE_CLASS, o.Path("phenotype"));
    // Each FIELDS entry pairs a JSON name with a pointer to member, so a field added to that table
    // is read here without further change. The nested object tracks its own names and therefore
    // needs its own CheckAllRead.
    for (const auto& f : Mossgrove::Menu::Customization::Phenotype::FIELDS)
        r.phenotype.*f.member = shape.Int32(f.name);
    shape.CheckAllRead();
    r.magicCurrentIndex = o.Int32("magicCurrentIndex");
    r.skinCurrentIndex = o.Int32("skinCurrentIndex");
    r.hatCurrentIndex = o.Int32("hatCurrentIndex");
    o.CheckAllRead();
    return r;
}

Levels::LevelSaveData LevelsRecord(const Json& json) {
    JsonObject o(json, Save::LEVEL_SAVE_CLASS, "[2]");
    Levels::LevelSaveData r;
    r.startedLevels = o.Int32s("startedLevels");
    o.CheckAllRead();
    return r;
}

MoneySaveData Money(const Json& json) {
    JsonObject o(json, Save::MONEY_SAVE_CLASS, "[3]");
    MoneySaveData r;
    r.gold = o.Int32("gold");
    r.food = o.Int32("food");
    o.CheckAllRead();
    return r;
}

Mossgrove::Skills::SkillSaveData Skills(const Json& json) {
    using Mossgrove::Skills::SkillData;
    JsonObject o(json, Save::SKILL_SAVE_CLASS, "[4]");
    Mossgrove::Skills::SkillSaveData r;
    const Json& list = o.Array("characters");
    for (std::size_t i = 0; i < list.size(); ++i) {
        JsonObject c(list[i], Save::CHARACTER_SKILLS_CLASS, o.Path("characters") + JsonObject::Index(i));
        c.Null("LevelChanged");
        c.Null("XpChanged");
        c.Null("SkillPointsChanged");
        auto k = std::make_shared<SkillData::CharacterSkills>();
        // The name may be null but not absent, because Get throws on a missing member.
        const Json& name = c.Get("name");
        if (!name.is_null() && !name.is_string()) Fail(c.Path("name"), "expected a string or null");
        if (name.is_string())
            k->name = name.get<std::string>();
        else
            k->name.reset();  // a null name is written back as null
        k->skillPointsAvailable = c.Int32("skillPointsAvailable");
        k->skillLifePoints = c.Int32("skillLifePoints");
        k->skillEnergyPoints = c.Int32("skillEnergyPoints");
        k->skillAttackPoints = c.Int32("skillAttackPoints");
        k->level = c.Int32("level");
        k->currentXp = c.Int32("currentXp");
        k->charType = static_cast<SkillData::CharType>(c.Int32("charType"));
        k->gender = static_cast<SkillData::Gender>(c.Int32("gender"));
        k->avatarNum = c.Int32("avatarNum");
        c.CheckAllRead();
        r.characters.push_back(std::move(k));
    }
    o.CheckAllRead();
    return r;
}

HomeSaveData Home(const Json& json) {
    JsonObject o(json, Save::HOME_SAVE_CLASS, "[5]");
    HomeSaveData r;
    r.homeTutorialFinished = o.Bool("homeTutorialFinished");
    r.boughtImprovements = o.Bools("boughtImprovements");
    o.CheckAllRead();
    return r;
}

AchievementSaveData Achievements(const Json& json) {
    JsonObject o(json, Save::ACHIEVEMENT_SAVE_CLASS, "[6]");
    AchievementSaveData r;
    r.achievementTutorFinished = o.Bool("achievementTutorFinished");
    const Json& list = o.Array("achieveSavings");
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A new wrapper for each element starts with its own set of read names, so every entry
        // must be complete in itself.
        JsonObject s(list[i], Save::ACHIEVE_SAVE_CLASS, o.Path("achieveSavings") + JsonObject::Index(i));
        AchievementSaveData::AchieveSave save;
        save.acquired = s.Bool("acquired");
        save.value = s.Int32("value");
        save.completed = s.Bool("completed");
        s.CheckAllRead();
        r.achieveSavings.push_back(save);
    }
    o.CheckAllRead();
    return r;
}

}  // namespace

SaveRecords RecordsFromJson(const Json& root) {
    // Checking the length first keeps the fixed indexes below in range. The records are then
    // converted in order and the first bad one throws, so the caller never gets a partly filled
    // result.
    if (!root.is_array() || root.size() != SaveRecords::COUNT)
        Fail("the top level",
             "expected an array of the " + std::to_string(SaveRecords::COUNT) + " save records");
    SaveRecords records;
    records.upgrades = Upgrades(root[0]);
    records.customization = Customization(root[1]);
    records.levels = LevelsRecord(root[2]);
    records.money = Money(root[3]);
    records.skills = Skills(root[4]);
    records.home = Home(root[5]);
    records.achievements = Achievements(root[6]);
    return records;
}

}  // namespace mossgrove_save
