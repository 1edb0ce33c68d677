#include "game/scenes/WorldLabelAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Mossgrove::Scenes {

using namespace engine;

void WorldLabelAnchor::LateUpdate() {
    Transform* parent = transform()->parent();
    Camera* cam = Camera::main();
    if (!parent || !cam) return;
    // The world object turns to face the camera; an interface turned with it would draw askew.
    transform()->SetRotation(Quat::identity());
    const Vector3 screen = cam->WorldToScreenPoint(parent->position());
    const bool inFront = screen.z > cam->nearClipPlane;
    const float scale = inFront ? Mathf::Clamp(referenceDistance / screen.z, minScale, maxScale) : 0.f;
    for (Transform* child : transform()->children()) {
        // Behind the camera the label shrinks to nothing rather than showing mirrored.
        child->SetPosition({screen.x + screenOffset.x * scale, screen.y + screenOffset.y * scale, 0.f});
        child->SetLocalScale(Vector3(scale, scale, 1.f));
    }
}

}  // namespace Mossgrove::Scenes
