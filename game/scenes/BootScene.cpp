/*
 * Prepares the layers and the trace listener, then, if the registry is available, creates the
 * object whose Start loads the menu, unless a startup error is set.
 */
#include "game/scenes/BootScene.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/scenes/GameRegistry.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/WorldLayers.h"
#include "game/trace/TraceRecorder.h"

namespace Mossgrove::Scenes {

void Boot::Start() {
    if (GameScenes::StartupError()) return;  // the engine is quitting
    engine::SceneManager::LoadScene(GameScenes::MENU);
}

void GameScenes::BuildBoot() {
    WorldLayers::Register();
    Trace::TraceRecorder::EnsureListener();
    if (!GameRegistry::Ensure()) return;
    engine::GameObject::Create("Boot")->AddComponent<Boot>();
}

}  // namespace Mossgrove::Scenes
