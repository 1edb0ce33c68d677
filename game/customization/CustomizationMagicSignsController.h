#pragma once
#include "engine/core/Ref.h"
#include "game/customization/CustomizationDressController.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

namespace Mossgrove::Menu::Customization {

// The magic-sign page: the sign shown is put on the preview model's sign effect; the player's
// own sign follows when the menu closes (PlayerCustomization).
class CustomizationMagicSignsController : public CustomizationDressController {
public:
    engine::Ref<engine::Transform> magicTransform;
    engine::Ref<engine::Renderer> magicRenderer;

    CustomizationMagicSignsController() = default;
    CustomizationMagicSignsController(const CustomizationMagicSignsController& o)
        : CustomizationDressController(o), magicTransform(o.magicTransform), magicRenderer(o.magicRenderer) {}

    bool IsBought(int dressNumber) const override;
    void InstantiateDress(int dressNumber) override;
    void SetInitialDress() override;
    void BuyDress() override;
    bool CheckIfPlayerHasMoneyForBuying() const override;
    int GetDressPrice() const override;
    void SetDressAsCurrent(int dressNumber, bool dressBought) override;
    int GetDressArrayLength() const override;
    void OnAwake() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Mossgrove::Menu::Customization
