/*
 * Puts the stored look on the player's animal and photographs it for the avatar image.
 * SetCustomization applies skin, sign and body shape in one go from the shared data, then starts
 * SetupAvatar, which renders the portrait a frame later and announces it through PortraitRendered.
 * It can be called again after any change, and each call makes a new portrait.
 */
#include "game/customization/PlayerCustomization.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/RawImage.h"
#include "game/customization/CustomizationData.h"
#include "game/customization/CustomizationLooks.h"
#include "game/data/GameData.h"

namespace Mossgrove::Menu::Customization {

using namespace engine;

namespace {
// A stored index outside its catalogue (one that shrank between versions) reads as item 0.
template <class T>
const T* Entry(const std::vector<T>& list, int index) {
    // Null only for an empty catalogue, so callers must check before they use the entry.
    if (list.empty()) return nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) index = 0;
    return &list[static_cast<std::size_t>(index)];
}
}  // namespace

// The data is fetched here, not in Start, because another object's Start may call SetCustomization
// before this one's Start has run.
void PlayerCustomization::Awake() {
    if (Data::GameData* registry = Data::GameData::Instance()) data = registry->customiztionData;
}

void PlayerCustomization::Start() {
    SetCustomization();
}

void PlayerCustomization::SetCustomization() {
    if (!data) return;
    if (SkinnedMeshRenderer* body = playerSkinnedMeshRenderer.get())
        ApplySkin(data->skins, data->skinCurrentIndex, body->material());
    ApplySkinModification(data->magic, data->magicCurrentIndex, magicPlayer.get());
    SetAllBlendShapes(data->phenotype);
    StartCoroutine(SetupAvatar(cameraAvatar));
}

// Takes the material as a parameter, so the menu can paint its preview model with the same code.
void PlayerCustomization::ApplySkin(const std::vector<Skin>& skins, int skinCurrentIndex,
                                    const MaterialPtr& playerSkinMaterial) {
    const Skin* skin = Entry(skins, skinCurrentIndex);
    if (!skin || !playerSkinMaterial) return;
    playerSkinMaterial->SetMainTexture(CustomizationLooks::SkinTexture(*skin));
}

void PlayerCustomization::ApplySkinModification(const std::vector<Dress>& magic, int magicCurrentIndex,
                                                Renderer* renderer) {
    if (!renderer) return;
    // Hidden first, so that each early return below leaves no sign showing, including the one left
    // from the previous choice.
    renderer->gameObject()->SetActive(false);
    const Dress* sign = Entry(magic, magicCurrentIndex);
    if (!sign || sign->material.empty() || !data) return;
    const DressLook::Material* look = data->FindMaterial(sign->material);
    if (!look) return;
    renderer->gameObject()->SetActive(true);
    renderer->SetSharedMaterial(CustomizationLooks::MakeMaterial(*look));
}

void PlayerCustomization::SetAllBlendShapes(const Phenotype& phenotype) {
    for (std::size_t i = 0; i < Phenotype::COUNT; ++i)
        SetBlendShape(static_cast<int>(i), static_cast<float>(phenotype[i]));
}

void PlayerCustomization::SetBlendShape(int blendShape, float value) {
    if (SkinnedMeshRenderer* body = playerSkinnedMeshRenderer.get())
        body->SetBlendShapeWeight(blendShape, value);
}

Routine PlayerCustomization::SetupAvatar(Ref<Camera> cameraRef) {
    co_await NextFrame();
    // Looked up after the wait, since the camera may have been destroyed during that frame.
    Camera* camera = cameraRef.get();
    if (!camera) co_return;
    camera->SetEnabled(true);
    auto target = std::make_shared<RenderTexture>(PORTRAIT_SIZE, PORTRAIT_SIZE, 24);
    camera->targetTexture = target;
    // Each portrait is a texture of its own: the family menu may still show the last one.
    auto portrait = std::make_shared<Texture2D>(PORTRAIT_SIZE, PORTRAIT_SIZE, false);
    portrait->name = "Player portrait";
    playerTexture = portrait;
    camera->Render();
    // ReadPixels copies from the active render target, so the target has to be active after Render
    // and before the copy.
    RenderTexture::active = target;
    portrait->ReadPixels({0, 0, PORTRAIT_SIZE, PORTRAIT_SIZE}, 0, 0);
    // Both uses of the target are ended before Release, so neither the camera nor the renderer is
    // left pointing at a freed texture.
    camera->targetTexture = nullptr;
    RenderTexture::active = nullptr;
    target->Release();
    camera->SetEnabled(false);
    // Uploads the copied pixels; until then the texture on the GPU lacks them, so this comes
    // before the image and the listeners get it.
    portrait->Apply();
    if (RawImage* image = avatar.get()) image->texture = portrait;
    PortraitRendered.Invoke();
}

// Without this a cloned animal would photograph and dress the one it was copied from.
void PlayerCustomization::RemapReferences(const CloneMap& map) {
    map.Remap(avatar);
    map.Remap(cameraAvatar);
    map.Remap(playerSkinnedMeshRenderer);
    map.Remap(magicPlayer);
}

}  // namespace Mossgrove::Menu::Customization
