/*
 * Puts the player's mate and babies into the scene and binds each to its skills record. Start
 * places the members already on record, and SpawnBaby can also be called on its own for a new one.
 * Both first run FindParts, which fills in whatever references are still empty, and both get their
 * creatures from the same LevelDependentSpawner. The record reaches the creature through its
 * SkillUpgrade component.
 */
#include "game/family/FamilySpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/creatures/Bot.h"
#include "game/creatures/LevelDependentSpawner.h"
#include "game/data/GameData.h"
#include "game/family/SkillUpgrade.h"
#include "game/flow/GameState.h"
#include "game/player/Player.h"

namespace Mossgrove::Family {

// Only the spawner is copied with the component; the player and skill data are looked up afresh by
// FindParts.
void FamilySpawner::RemapReferences(const engine::CloneMap& map) {
    map.Remap(spawner);
}

using Skills::SkillData;

// Keeps references that are already set, so repeated calls are cheap and a part missing earlier
// can still be found later. The game state's player is preferred, with the "Player" tag as
// fallback.
void FamilySpawner::FindParts() {
    if (!player) {
        Game::GameState* game = Game::GameState::instance.get();
        if (Game::Player* p = game ? game->player.get() : nullptr) player.Reset(p->transform());
        if (!player)
            if (engine::GameObject* go = engine::GameObject::FindWithTag("Player"))
                player.Reset(go->transform());
    }
    if (!skillData)
        if (Data::GameData* data = Data::GameData::Instance()) skillData = data->skillData;
    if (!spawner) spawner.Reset(engine::FindObjectOfType<Game::LevelDependentSpawner>());
}

void FamilySpawner::Start() {
    FindParts();
    Game::LevelDependentSpawner* s = spawner.get();
    engine::Transform* p = player.get();
    if (!s || !p || !skillData) {
        engine::Debug::LogWarning("FamilySpawner: no spawner, player or skill data; the family stays away");
        return;
    }
    // This test comes first because front() on an empty list is undefined.
    if (!skillData->HasNoCosort()) {
        const auto consort = skillData->GetCharsOfType(SkillData::CharType::Consort).front();
        engine::GameObject* go = s->Spawn(p->position() + engine::Vector3(CONSORT_OFFSET, 0.f, 0.f), CONSORT);
        if (SkillUpgrade* u = go ? go->GetComponent<SkillUpgrade>() : nullptr) u->Setup(consort);
    }
    for (const auto& baby : skillData->GetCharsOfType(SkillData::CharType::Baby)) SpawnBaby(baby);
}

engine::GameObject* FamilySpawner::SpawnBaby(std::shared_ptr<Skills::CharacterSkills> babySkills) {
    FindParts();
    Game::LevelDependentSpawner* s = spawner.get();
    engine::Transform* p = player.get();
    if (!s || !p) return nullptr;
    // Drawn anew for each baby, so siblings spread out: with the player at x = 10, a draw of 2.5
    // puts the baby at x = 7.5.
    const float r = engine::Random::Range(BABY_MIN_OFFSET, BABY_MAX_OFFSET);
    engine::GameObject* go = s->SpawnBaby(p->position() - engine::Vector3(r, 0.f, 0.f), BABY);
    if (!go) return nullptr;
    if (SkillUpgrade* u = go->GetComponent<SkillUpgrade>()) u->Setup(std::move(babySkills));
    // Never handed back to the pool: it stays with the family for the scene.
    if (auto* bot = go->GetComponent<Game::Bot>()) engine::Destroy(bot);
    return go;
}

}  // namespace Mossgrove::Family
