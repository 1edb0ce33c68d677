#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"

namespace Mossgrove::Levels {

// Switches to another scene behind a loading screen whose bar follows the load. The screen goes
// away with the old scene; a name no scene has is an error that leaves the running scene as it
// is, with the screen hidden.
class SceneLoader : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> loading;     // the loading screen
    engine::Ref<engine::Image> loadingProgress;  // its bar (fill amount)
    std::shared_ptr<engine::AsyncOperation> asyncLevelLoad;

    SceneLoader() = default;
    SceneLoader(const SceneLoader& other)
        : engine::Behaviour(other), loading(other.loading), loadingProgress(other.loadingProgress) {}

    // Replaces every open scene with sceneName once it has loaded in the background.
    // asyncLevelLoad->error says why when it cannot.
    void Load(const std::string& sceneName);

protected:
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(loading);
        map.Remap(loadingProgress);
    }

private:
    void HideScreen();
    engine::Routine ShowProgress(std::shared_ptr<engine::AsyncOperation> op);
};

}  // namespace Mossgrove::Levels
