#include "game/levels/SceneLoader.h"

namespace Mossgrove::Levels {

void SceneLoader::Load(const std::string& sceneName) {
    if (engine::GameObject* screen = loading.get()) screen->SetActive(true);
    asyncLevelLoad = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
    StartCoroutine(ShowProgress(asyncLevelLoad));
}

engine::Routine SceneLoader::ShowProgress(std::shared_ptr<engine::AsyncOperation> op) {
    // The bar keeps the last progress reported before the switch; it need not reach the end.
    while (!op->isDone) {
        if (engine::Image* bar = loadingProgress.get()) bar->fillAmount = op->progress;
        co_await engine::NextFrame{};
    }
}

}  // namespace Mossgrove::Levels
