#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"

namespace engine {
class Collider;
}

namespace Mossgrove::Data::Home {

// The way into a sub-level (the home): walking into its volume adds the sub-level's scene behind
// a loading bar. The player's return lands inside the volume again, which only re-arms it: the
// next walk in loads the sub-level anew.
class WhenPlayerEnterAsyncLevelLoad : public engine::Behaviour {
public:
    static constexpr const char* PLAYER_TAG = "Player";

    engine::Ref<engine::GameObject> loading;     // the loading screen
    engine::Ref<engine::Image> loadingProgress;  // its bar (fill amount)
    std::string sceneName;
    bool blockReturningFromLevel = false;  // the player is away in the sub-level
    std::shared_ptr<engine::AsyncOperation> asyncLevelLoad;

    WhenPlayerEnterAsyncLevelLoad() = default;
    WhenPlayerEnterAsyncLevelLoad(const WhenPlayerEnterAsyncLevelLoad& o)
        : Behaviour(o), loading(o.loading), loadingProgress(o.loadingProgress), sceneName(o.sceneName) {}

    // Adds sceneName to the open scenes in the background, showing the loading screen until done.
    void Load(const std::string& sceneName);
    bool Loading() const { return asyncLevelLoad && !asyncLevelLoad->isDone; }

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void RemapReferences(const engine::CloneMap& map) override {
        map.Remap(loading);
        map.Remap(loadingProgress);
    }

private:
    engine::Routine ShowProgress(std::shared_ptr<engine::AsyncOperation> op);
    void HideScreen();
};

}  // namespace Mossgrove::Data::Home
