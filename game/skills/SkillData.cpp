/*
 * Reads the character records from content and answers questions about the resulting list.
 * FromContent builds and checks the records before it fills the asset, and the lookups walk the
 * list, skipping null entries. They hand out shared pointers to the records themselves, so a
 * change made through one shows in the list.
 */
#include "game/skills/SkillData.h"

#include "game/data/ContentNode.h"

namespace Mossgrove::Skills {

std::shared_ptr<SkillData::CharacterSkills> SkillData::GetPlayerStats() const {
    for (const auto& c : *characters)
        if (c && c->charType == CharType::Player) return c;
    return nullptr;
}

std::vector<std::shared_ptr<SkillData::CharacterSkills>> SkillData::GetCharsOfType(CharType type) const {
    std::vector<std::shared_ptr<CharacterSkills>> out;
    for (const auto& c : *characters)
        if (c && c->charType == type) out.push_back(c);
    return out;
}

bool SkillData::HasNoCosort() const {
    // An empty list counts as having none.
    for (const auto& c : *characters)
        if (c && c->charType == CharType::Consort) return false;
    return true;
}

namespace {
template <class E>
E ReadEnum(const Data::ContentNode& node, std::string_view field) {
    const std::string name = node.String(field);
    if (auto v = Utils::EnumParse<E>(name)) return *v;
    std::string allowed;
    // The separator goes before each name but the first, as in "On, Off".
    for (auto n : Utils::EnumTraits<E>::names) allowed += (allowed.empty() ? "" : ", ") + std::string(n);
    // No return follows, so this relies on Fail not coming back.
    node.Fail(field, "'" + name + "' is not one of " + allowed);
}
}  // namespace

std::shared_ptr<SkillData> SkillData::FromContent(const Data::ContentNode& root) {
    std::vector<std::shared_ptr<CharacterSkills>> records;
    for (const auto& c : root.Objects("characters")) {
        auto r = std::make_shared<CharacterSkills>(c.String("name"), ReadEnum<CharType>(c, "charType"),
                                                   ReadEnum<Gender>(c, "gender"));
        r->skillPointsAvailable = c.Int("skillPointsAvailable", 0, {0, 100000});
        r->skillLifePoints = c.Int("skillLifePoints", 0, {0, 100000});
        r->skillEnergyPoints = c.Int("skillEnergyPoints", 0, {0, 100000});
        r->skillAttackPoints = c.Int("skillAttackPoints", 0, {0, 100000});
        // Unlike its neighbours the level is given no upper bound here; past the end of the table
        // NeedXpForLevelUp computes the need.
        r->level = c.Int("level", 1);
        if (r->level < 1) c.Fail("level", "must be at least 1");
        r->currentXp = c.Int("currentXp", 0, {0, 1000000000});
        r->avatarNum = c.Int("avatarNum", 0, {0, 1000});
        records.push_back(std::move(r));
    }
    auto asset = std::make_shared<SkillData>();
    asset->characters->AddRange(records);
    return asset;
}

}  // namespace Mossgrove::Skills
