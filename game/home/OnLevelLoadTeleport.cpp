#include "game/home/OnLevelLoadTeleport.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ThirdPersonCamera.h"
#include "game/flow/GameState.h"
#include "game/player/Player.h"

namespace Mossgrove::Data::Home {

void OnLevelLoadTeleport::Start() {
    // The game state's player: other animals may carry a Player too (a looks preview, say).
    Game::Player* player = nullptr;
    if (Game::GameState* state = Game::GameState::instance.get()) player = state->player.get();
    if (!player)
        for (Game::Player* p : engine::FindObjectsOfType<Game::Player>())
            if (p->gameObject()->tag.find("Player") != std::string::npos) {
                player = p;
                break;
            }
    if (!player) return;
    engine::Transform* t = player->transform();
    plTransform.Reset(t);
    initialPlayerPos = t->position();
    initialPlayerRot = t->rotation();
    Place(*t, transform()->position(), transform()->rotation());
    MoveCamera(transform()->position(), transform()->rotation());
}

void OnLevelLoadTeleport::TeleportBack() {
    // The exit volume can report the player again before the unload: one return only.
    if (returning_) return;
    returning_ = true;
    if (engine::Transform* t = plTransform.get()) {
        Place(*t, initialPlayerPos, initialPlayerRot);
        MoveCamera(t->position(), t->rotation());
    }
    StartCoroutine(UnloadNextFrame());
}

void OnLevelLoadTeleport::Place(engine::Transform& player, const engine::Vector3& at,
                                const engine::Quaternion& rot) {
    player.SetPositionAndRotation(at, rot);
    if (auto* body = player.GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(engine::Vector3(0.f));
        body->SetAngularVelocity(engine::Vector3(0.f));
    }
}

void OnLevelLoadTeleport::MoveCamera(const engine::Vector3& at, const engine::Quaternion& facing) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    cam->transform()->SetPosition(at);
    // A follow camera would otherwise sweep across the gap between the two places.
    if (auto* follow = cam->GetComponent<engine::ThirdPersonCamera>()) {
        // Behind the animal, looking the way it faces.
        const engine::Vector3 f = facing * engine::Vec3::forward;
        if (f.x * f.x + f.z * f.z > 1e-6f) follow->yaw = std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
        follow->Snap();
    }
}

engine::Routine OnLevelLoadTeleport::UnloadNextFrame() {
    co_await engine::Until([frame = engine::Time::frameCount] { return engine::Time::frameCount > frame; });
    if (engine::SceneManager::GetSceneByName(sceneName)) engine::SceneManager::UnloadSceneAsync(sceneName);
}

}  // namespace Mossgrove::Data::Home
