/*
 * Wakes the game's data, save and auto-save components on one lasting object at the first call,
 * and answers whether the content loaded.
 */
#include "game/scenes/GameRegistry.h"

#include "engine/core/Engine.h"
#include "game/data/GameData.h"
#include "game/data/SaveData.h"
#include "game/flow/AutoSave.h"
#include "game/flow/SaveAlert.h"
#include "game/menu/settings/GraphicSettingsController.h"
#include "game/settings/SoundSettings.h"

namespace Mossgrove::Scenes {

bool GameRegistry::Ensure() {
    if (Data::GameData::Instance()) return !Data::GameData::StartupError();
    engine::GameObject* go = engine::GameObject::Create("GameData");
    // Asleep while the three components are added, so that GameData, added first, has SaveData and
    // AutoSave beside it by the time waking begins.
    go->SetActive(false);
    go->AddComponent<Data::GameData>();
    go->AddComponent<Data::SaveData>();
    go->AddComponent<Game::AutoSave>();
    engine::DontDestroyOnLoad(go);
    go->SetActive(true);
    Game::SaveAlert::Build();
    // Stored settings apply before any settings panel shows.
    Settings::SoundSettings::ApplyStoredState();
    Menu::Settings::GraphicSettingsController::ApplyStoredQuality();
    return !Data::GameData::StartupError();
}

}  // namespace Mossgrove::Scenes
