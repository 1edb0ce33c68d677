/*
 * Takes a head shot with a throwaway camera: aim at the head, render once off screen, then copy
 * the pixels into a texture that outlives both camera and target.
 */
#include "game/family/FamilyPortrait.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace Mossgrove::Family {

engine::TextureRef FamilyPortrait::Render(engine::Transform* animal) {
    if (!animal) return nullptr;
    // The animal's size in the world: babies are scaled down.
    const float s = animal->lossyScale().y;
    // At scale 1 the aim is 0.55 up and 0.5 ahead; the eye sits 1.1 further forward, 0.4 right and
    // 0.25 higher. Every offset carries the scale, so small animals fill the frame equally.
    const engine::Vector3 head =
        animal->position() + engine::Vector3(0.f, 0.55f * s, 0.f) + animal->forward() * 0.5f * s;
    const engine::Vector3 eye = head + animal->forward() * 1.1f * s + animal->right() * 0.4f * s +
                                engine::Vector3(0.f, 0.25f * s, 0.f);
    engine::GameObject* go = engine::GameObject::Create("Portrait Camera");
    go->transform()->SetPosition(eye);
    go->transform()->SetRotation(engine::Quat::LookRotation(head - eye));
    auto* cam = go->AddComponent<engine::Camera>();
    cam->fieldOfView = 40.f;
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = 80.f;
    cam->depth = -10.f;
    auto target = std::make_shared<engine::RenderTexture>(SIZE, SIZE, 24);
    cam->targetTexture = target;
    cam->Render();
    auto texture = std::make_shared<engine::Texture2D>(SIZE, SIZE, false);
    // ReadPixels copies from the active target, so the previous one is put back for whoever was
    // using it.
    const auto previous = engine::RenderTexture::active;
    engine::RenderTexture::active = target;
    texture->ReadPixels(engine::RectInt{0, 0, SIZE, SIZE}, 0, 0);
    engine::RenderTexture::active = previous;
    cam->targetTexture.reset();
    target->Release();
    texture->Apply(false);
    cam->SetEnabled(false);
    engine::Destroy(go);
    return texture;
}

}  // namespace Mossgrove::Family
