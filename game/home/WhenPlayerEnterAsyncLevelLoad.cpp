#include "game/home/WhenPlayerEnterAsyncLevelLoad.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Mossgrove::Data::Home {

void WhenPlayerEnterAsyncLevelLoad::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->tag.find(PLAYER_TAG) == std::string::npos) return;
    // Stepping out and in again while the sub-level is still on its way must not load it twice.
    if (Loading()) return;
    if (blockReturningFromLevel) {
        blockReturningFromLevel = false;  // back from the sub-level: re-armed, nothing more
        return;
    }
    blockReturningFromLevel = true;
    Load(sceneName);
    if (!asyncLevelLoad || !asyncLevelLoad->error.empty()) {
        blockReturningFromLevel = false;
        return;
    }
    // Where the sub-level's arrival point will find the player, and so where it comes back to:
    // inside this volume. The body, not a child collider, is what moves.
    engine::Rigidbody* body = other.attachedRigidbody();
    engine::Transform* t = body ? body->transform() : other.transform();
    t->SetPositionAndRotation(transform()->position(), transform()->rotation());
    if (body) body->SetVelocity(engine::Vector3(0.f));
}

void WhenPlayerEnterAsyncLevelLoad::Load(const std::string& name) {
    asyncLevelLoad = engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
    // Refused at once (no such scene, logged by the scene manager): no screen left up.
    if (!asyncLevelLoad->error.empty()) {
        HideScreen();
        return;
    }
    if (engine::GameObject* screen = loading.get()) screen->SetActive(true);
    StartCoroutine(ShowProgress(asyncLevelLoad));
}

void WhenPlayerEnterAsyncLevelLoad::HideScreen() {
    if (engine::GameObject* screen = loading.get()) screen->SetActive(false);
}

engine::Routine WhenPlayerEnterAsyncLevelLoad::ShowProgress(std::shared_ptr<engine::AsyncOperation> op) {
    // The old scene stays, so the screen must go when the load is done, whatever the bar showed.
    while (!op->isDone) {
        if (engine::Image* bar = loadingProgress.get()) bar->fillAmount = op->progress;
        co_await engine::NextFrame{};
    }
    HideScreen();
}

}  // namespace Mossgrove::Data::Home
