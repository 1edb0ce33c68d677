/*
 * Creates the records of new family members, the mate and the babies, and adds them to the shared
 * character list. MakeFamily, wired to the button in Start, lets AddConsort make the mate's record
 * and then hands it to the candidate remembered by ActivateButtonMakeFamily. MakeBaby makes a
 * record of random sex and passes it to the spawner. Both draw a free name through FindName, which
 * needs FindParts to have run first so that it can see the names in use.
 */
#include "game/family/FamilyController.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Button.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/family/Consort.h"
#include "game/family/FamilySpawner.h"
#include "game/flow/popup/GUITextFadeOut.h"

namespace Mossgrove::Family {

using Skills::CharacterSkills;
using Skills::SkillData;

// Numbers start at 1: the prefix "female" gives "female1" up to "female20". These are localization
// keys, not the names themselves.
std::vector<std::string> FamilyController::Keys(const std::string& prefix) {
    std::vector<std::string> keys;
    for (int i = 1; i <= NAME_COUNT; ++i) keys.push_back(prefix + std::to_string(i));
    return keys;
}

void FamilyController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(familySpawner);
    map.Remap(message);
    map.Remap(makeFamily);
}

// Also called by AddConsort and MakeBaby, so they do not depend on Start having found the data.
// Parts already set are kept.
void FamilyController::FindParts() {
    if (skillData && saveData) return;
    if (Data::GameData* data = Data::GameData::Instance()) {
        if (!skillData) skillData = data->skillData;
        if (!saveData) saveData = data->saveData;
    }
}

void FamilyController::Start() {
    FindParts();
    if (engine::Button* b = makeFamily.get()) {
        b->onClick.AddListener(this, &FamilyController::MakeFamily);
        b->gameObject()->SetActive(false);
    }
}

void FamilyController::OnDestroy() {
    if (engine::Button* b = makeFamily.get()) b->onClick.RemoveListener(this, &FamilyController::MakeFamily);
}

void FamilyController::Save() {
    if (Data::SaveData* s = saveData.get()) s->Save();
}

void FamilyController::ActivateButtonMakeFamily(bool v, Consort* consort) {
    // A null consort leaves the earlier candidate in place. AddConsort relies on this: it hides
    // the button with null, and MakeFamily still reads probableConsort afterwards.
    if (consort) probableConsort.Reset(consort);
    if (engine::Button* b = makeFamily.get()) b->gameObject()->SetActive(v);
}

std::shared_ptr<CharacterSkills> FamilyController::AddConsort() {
    ActivateButtonMakeFamily(false, nullptr);
    FindParts();
    // The button stays hidden even when no record is made.
    if (!skillData || !skillData->HasNoCosort()) return nullptr;
    const auto player = skillData->GetPlayerStats();
    // The mate gets the sex opposite to the player's; without a player record it is male.
    const SkillData::Gender gender = player && player->gender == SkillData::Gender::Male
                                         ? SkillData::Gender::Female
                                         : SkillData::Gender::Male;
    auto record = std::make_shared<CharacterSkills>(FindName(gender), SkillData::CharType::Consort, gender);
    skillData->characters->Add(record);
    Save();
    return record;
}

void FamilyController::MakeFamily() {
    if (auto record = AddConsort()) {
        if (Game::GUITextFadeOut* m = message.get())
            m->Write(engine::Localization::GetTextByKey("successMakeFamily"));
        // The candidate takes over the same shared record that was just added to the list.
        if (Consort* c = probableConsort.get()) c->MakeFamilyConsort(record);
    }
    Save();
}

std::shared_ptr<CharacterSkills> FamilyController::MakeBaby() {
    FindParts();
    if (!skillData) return nullptr;
    const SkillData::Gender gender =
        engine::Random::Range(0.f, 1.f) <= 0.5f ? SkillData::Gender::Female : SkillData::Gender::Male;
    auto record = std::make_shared<CharacterSkills>(FindName(gender), SkillData::CharType::Baby, gender);
    skillData->characters->Add(record);
    Save();
    // The record is in the list and saved before the spawner gets it, and saved once more
    // afterwards.
    if (FamilySpawner* s = familySpawner.get()) s->SpawnBaby(record);
    Save();
    return record;
}

bool FamilyController::NameTaken(const std::string& name) const {
    if (!skillData) return false;
    for (const auto& c : *skillData->characters)
        if (c && c->Name() == name) return true;
    return false;
}

// Draws up to NAME_TRIES random keys and returns the first text nobody bears. Names are compared
// as localized text, since that is what the records hold.
std::string FamilyController::FindName(SkillData::Gender gender) const {
    const std::vector<std::string>& keys = gender == SkillData::Gender::Female ? femaleNames : maleNames;
    if (keys.empty()) return "?";
    std::string name;
    for (int i = 0; i < NAME_TRIES; ++i) {
        const int k = engine::Random::Range(0, static_cast<int>(keys.size()));
        name = engine::Localization::GetTextByKey(keys[static_cast<std::size_t>(k)]);
        if (!NameTaken(name)) return name;
    }
    // Every name of the list is taken (renamed members, a short list): a number tells them apart.
    for (int n = 2;; ++n) {
        // Builds on the last name drawn: if "Fern" is taken, "Fern 2" is tried, then "Fern 3". The
        // family is finite, so a free number turns up.
        std::string numbered = fmt::format("{} {}", name, n);
        if (!NameTaken(numbered)) return numbered;
    }
}

}  // namespace Mossgrove::Family
