#include "game/levels/SceneLoader.h"

namespace Mossgrove::Levels {

void SceneLoader::Load(const std::string& sceneName) {
    asyncLevelLoad = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
    // Refused at once (no such scene, logged by the scene manager): the running scene goes on, with
    // no screen left over it.
    if (!asyncLevelLoad->error.empty()) {
        HideScreen();
        return;
    }
    if (engine::GameObject* screen = loading.get()) screen->SetActive(true);
    StartCoroutine(ShowProgress(asyncLevelLoad));
}

void SceneLoader::HideScreen() {
    if (engine::GameObject* screen = loading.get()) screen->SetActive(false);
}

engine::Routine SceneLoader::ShowProgress(std::shared_ptr<engine::AsyncOperation> op) {
    // The bar keeps the last progress reported before the switch; it need not reach the end.
    while (!op->isDone) {
        if (engine::Image* bar = loadingProgress.get()) bar->fillAmount = op->progress;
        co_await engine::NextFrame{};
    }
    // Normally the screen went away with the old scene and this never runs. Still here, the
    // switch did not happen (or this loader outlives scenes): the screen must not stay up.
    HideScreen();
}

}  // namespace Mossgrove::Levels
