#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace Mossgrove::Data::Home {

// The arrival point of a sub-level: on its first frame it takes the player (and the main camera)
// inside, remembering where the player stood; TeleportBack puts it there again and unloads the
// sub-level a frame later.
class OnLevelLoadTeleport : public engine::Behaviour {
public:
    std::string sceneName;  // this sub-level's scene
    engine::Vector3 initialPlayerPos{0.f};
    engine::Quaternion initialPlayerRot{1.f, 0.f, 0.f, 0.f};
    engine::Ref<engine::Transform> plTransform;

    OnLevelLoadTeleport() = default;
    OnLevelLoadTeleport(const OnLevelLoadTeleport& o) : Behaviour(o), sceneName(o.sceneName) {}

    void Start() override;
    void TeleportBack();
    bool Returning() const { return returning_; }

private:
    // Moves the player's body without the speed it had, so it does not slide on.
    static void Place(engine::Transform& player, const engine::Vector3& at, const engine::Quaternion& rot);
    // The main camera to `at`, then, if it follows the player, straight behind it.
    static void MoveCamera(const engine::Vector3& at, const engine::Quaternion& facing);
    engine::Routine UnloadNextFrame();
    bool returning_ = false;
};

}  // namespace Mossgrove::Data::Home
