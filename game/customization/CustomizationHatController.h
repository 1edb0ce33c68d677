#pragma once
#include "engine/core/Ref.h"
#include "game/customization/CustomizationDressController.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Mossgrove::Menu::Customization {

// The hat page: the hat shown is placed on the head of the player's animal and on the head of
// the menu's preview model.
class CustomizationHatController : public CustomizationDressController {
public:
    engine::Ref<engine::Transform> playerHead;
    engine::Ref<engine::Transform> previewHead;  // may be empty
    engine::Ref<engine::GameObject> instantiatedDress;
    engine::Ref<engine::GameObject> instantiatedPreview;
    int playerLayer = 0, previewLayer = 0;  // the placed hats take their head's layer

    CustomizationHatController() = default;
    CustomizationHatController(const CustomizationHatController& o)
        : CustomizationDressController(o),
          playerHead(o.playerHead),
          previewHead(o.previewHead),
          playerLayer(o.playerLayer),
          previewLayer(o.previewLayer) {}

    bool IsBought(int dressNumber) const override;
    void InstantiateDress(int dressNumber) override;
    void SetInitialDress() override;
    void BuyDress() override;
    bool CheckIfPlayerHasMoneyForBuying() const override;
    int GetDressPrice() const override;
    void SetDressAsCurrent(int dressNumber, bool dressBought) override;
    int GetDressArrayLength() const override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::GameObject* Place(int dressNumber, engine::Transform* head, int layer);
};

}  // namespace Mossgrove::Menu::Customization
