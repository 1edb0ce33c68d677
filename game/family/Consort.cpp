/*
 * Turns a mate candidate into a family member, either at once when the skill data already holds a
 * consort, or later through MakeFamilyConsort. Until then the trigger callbacks show and hide the
 * make-family button as the player comes and goes. The change happens in place: the same object
 * gains the family components and loses its bot, marker, trigger colliders and finally this
 * behaviour.
 */
#include "game/family/Consort.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/creatures/Bot.h"
#include "game/creatures/LevelDependentSpawner.h"
#include "game/data/GameData.h"
#include "game/family/ConsortFamily.h"
#include "game/family/FamilyController.h"
#include "game/family/SkillUpgrade.h"
#include "game/player/Player.h"

namespace Mossgrove::Family {

// The marker is the only reference the copy constructor carries over; a clone finds its
// FamilyController in Start.
void Consort::RemapReferences(const engine::CloneMap& map) {
    map.Remap(fx);
}

using Skills::SkillData;

void Consort::Start() {
    Data::GameData* data = Data::GameData::Instance();
    std::shared_ptr<SkillData> skills = data ? data->skillData : nullptr;
    if (skills && !skills->HasNoCosort()) {
        const auto consorts = skills->GetCharsOfType(SkillData::CharType::Consort);
        // front() needs a non-empty list, which rests on HasNoCosort having returned false.
        MakeFamilyConsort(consorts.front());
        return;
    }
    if (engine::GameObject* marker = fx.get()) marker->SetActive(true);
    if (!family) family.Reset(engine::FindObjectOfType<FamilyController>());
}

// Searches upwards, so a collider on a child of the player counts as well.
bool Consort::IsPlayer(engine::Collider& other) {
    return other.gameObject()->GetComponentInParent<Game::Player>() != nullptr;
}

void Consort::OnTriggerEnter(engine::Collider& other) {
    if (turned_ || !IsPlayer(other)) return;
    // Passes this candidate along, so the controller knows whom the button is for; leaving passes
    // null.
    if (FamilyController* f = family.get()) f->ActivateButtonMakeFamily(true, this);
}

void Consort::OnTriggerExit(engine::Collider& other) {
    if (turned_ || !IsPlayer(other)) return;
    if (FamilyController* f = family.get()) f->ActivateButtonMakeFamily(false, nullptr);
}

void Consort::MakeFamilyConsort(std::shared_ptr<Skills::CharacterSkills> stats) {
    if (turned_) return;
    // Set before any other work, so a second call or a late trigger callback finds the change
    // already under way.
    turned_ = true;
    engine::GameObject* go = gameObject();
    // ConsortFamily takes its place beside the player from the record held by SkillUpgrade, so the
    // object needs both.
    if (!go->GetComponent<ConsortFamily>()) go->AddComponent<ConsortFamily>();
    auto* upgrade = go->GetComponent<SkillUpgrade>();
    if (!upgrade) upgrade = go->AddComponent<SkillUpgrade>();
    upgrade->Setup(std::move(stats));
    if (auto* bot = go->GetComponent<Game::Bot>()) {
        // The spawner is handed the bot itself, so this comes before the bot is destroyed. Other
        // kinds of spawner are left alone.
        if (auto* spawner = dynamic_cast<Game::LevelDependentSpawner*>(bot->spawner.get()))
            spawner->RemoveFromSpawner(bot);
        engine::Destroy(bot);
    }
    if (engine::GameObject* marker = fx.get()) engine::Destroy(marker);
    // The candidate's volume: nobody stands "at" the mate any more.
    for (engine::Collider* c : go->GetComponents<engine::Collider>())
        if (c->isTrigger) engine::Destroy(c);
    // The button may still be up: the player stands in the volume that is going away.
    if (FamilyController* f = family.get()) f->ActivateButtonMakeFamily(false, nullptr);
    // Comes last, as the steps above still use this object's members.
    engine::Destroy(this);
}

}  // namespace Mossgrove::Family
