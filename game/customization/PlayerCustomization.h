#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "game/customization/Dress.h"
#include "game/customization/Phenotype.h"
#include "game/customization/Skin.h"

namespace engine {
class Camera;
class RawImage;
class Renderer;
class SkinnedMeshRenderer;
}  // namespace engine

namespace Mossgrove::Menu::Customization {

class CustomizationData;

// Dresses the player's animal in what the customization data says it wears (skin, magic sign,
// body shape) and renders its portrait for the HUD and the family menu.
class PlayerCustomization : public engine::Behaviour {
public:
    static constexpr int PORTRAIT_SIZE = 170;  // pixels per side

    engine::Ref<engine::RawImage> avatar;
    engine::Ref<engine::Camera> cameraAvatar;  // kept disabled except while rendering
    engine::Ref<engine::SkinnedMeshRenderer> playerSkinnedMeshRenderer;
    engine::Ref<engine::Renderer> magicPlayer;  // the sign's effect on the animal
    std::shared_ptr<CustomizationData> data;
    engine::Texture2DPtr playerTexture;  // the last portrait

    // After every new portrait (the family menu shows it too).
    engine::Event<> PortraitRendered;

    PlayerCustomization() = default;
    PlayerCustomization(const PlayerCustomization& o)
        : Behaviour(o),
          avatar(o.avatar),
          cameraAvatar(o.cameraAvatar),
          playerSkinnedMeshRenderer(o.playerSkinnedMeshRenderer),
          magicPlayer(o.magicPlayer),
          data(o.data) {}

    void Awake() override;
    void Start() override;

    // Puts the worn skin, sign and body shape on the animal and renders a new portrait.
    void SetCustomization();
    static void ApplySkin(const std::vector<Skin>& skins, int skinCurrentIndex,
                          const engine::MaterialPtr& playerSkinMaterial);
    // Hides the sign's object, and shows it again with a new copy of the sign's material when
    // the entry has one.
    void ApplySkinModification(const std::vector<Dress>& magic, int magicCurrentIndex,
                               engine::Renderer* renderer);
    void SetAllBlendShapes(const Phenotype& phenotype);
    void SetBlendShape(int blendShape, float value);
    engine::Routine SetupAvatar(engine::Ref<engine::Camera> camera);

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Mossgrove::Menu::Customization
