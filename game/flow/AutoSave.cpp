#include "game/flow/AutoSave.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/flow/GameState.h"
#include "game/skills/SkillData.h"

namespace Mossgrove::Game {

void AutoSave::OnEnable() {
    Data::SaveData::Saved.AddOwned(this, [this](bool) { sinceSave_ = 0.f; });
    engine::SceneManager::sceneLoaded.AddOwned(this, [this](engine::Scene* scene, engine::LoadSceneMode) {
        if (scene && scene->name() == menuScene) Save();
    });
}

void AutoSave::OnDisable() {
    Data::SaveData::Saved.RemoveAll(this);
    engine::SceneManager::sceneLoaded.RemoveAll(this);
    Follow(nullptr);
}

void AutoSave::Update() {
    Follow(GameState::instance.get());
    // A load replaces the character list; a lower level then is a new save, not a level-up.
    const int level = PlayerLevel();
    const bool levelUp = level_ >= 0 && level > level_;
    level_ = level;
    if (levelUp) {
        Save();
        return;
    }
    // Real time: a paused game still counts, and the wait never grows with a slow frame.
    sinceSave_ += engine::Time::unscaledDeltaTime;
    if (sinceSave_ >= interval) Save();
}

void AutoSave::Save() {
    sinceSave_ = 0.f;  // a failed save waits a full interval too, not every frame
    Data::GameData* registry = Data::GameData::Instance();
    if (Data::SaveData* save = registry ? registry->saveData.get() : nullptr) save->Save();
}

void AutoSave::Follow(GameState* game) {
    if (game == followed_.get()) return;
    if (GameState* old = followed_.get()) old->Dead.RemoveAll(this);
    followed_.Reset(game);
    savedDeath_ = false;
    if (!game) return;
    // Every health change at or below zero raises Dead again: one save per death.
    game->Dead.AddOwned(this, [this] {
        if (savedDeath_) return;
        savedDeath_ = true;
        Save();
    });
}

int AutoSave::PlayerLevel() const {
    Data::GameData* registry = Data::GameData::Instance();
    if (!registry || !registry->skillData) return -1;
    const auto& characters = *registry->skillData->characters;
    return characters.Count() > 0 && characters[0] ? characters[0]->level : -1;
}

}  // namespace Mossgrove::Game
