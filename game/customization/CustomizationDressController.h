#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace Mossgrove::Data {
class MoneyData;
class SaveData;
}  // namespace Mossgrove::Data

namespace Mossgrove::Menu::Customization {

class CustomizationData;

// A page of the customization menu for things worn on the animal (hats, magic signs): pages
// with wrap-around, puts an owned item on at once, previews one not owned and sells it.
class CustomizationDressController : public engine::Behaviour {
public:
    engine::Ref<engine::Button> rightButtonChangeDress, leftButtonChangeDress;
    engine::Ref<engine::Button> buyDressButton;
    engine::Ref<engine::Text> dressPriceText;
    engine::Ref<engine::Text> dressNumberText;  // "3 / 6", so the player knows where the page is
    std::shared_ptr<CustomizationData> data;
    std::shared_ptr<Data::MoneyData> moneyData;
    engine::Ref<Data::SaveData> saveData;
    engine::Event<> Bought;
    int currentIndexDress = 0;
    bool updateDress = false;  // the menu is open: coin changes redraw the page

    CustomizationDressController() = default;
    CustomizationDressController(const CustomizationDressController& o);

    // Shows item dressNumber (wrapped into the list) and returns the index shown.
    int ChangeDress(int dressNumber);
    // true: the page shows the item last looked at and follows the coins; false: the page and
    // the animal go back to the worn item.
    void Refresh(bool v);
    void RedrawItems();
    int CurrentDressIndex() const;

    virtual bool IsBought(int dressNumber) const = 0;
    virtual void InstantiateDress(int dressNumber) = 0;
    virtual void SetInitialDress() = 0;
    virtual void BuyDress() = 0;
    virtual bool CheckIfPlayerHasMoneyForBuying() const = 0;
    virtual int GetDressPrice() const = 0;
    virtual void SetDressAsCurrent(int dressNumber, bool dressBought) = 0;
    virtual int GetDressArrayLength() const = 0;
    virtual void OnAwake();

    void Awake() override;
    void OnDestroy() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;
    // Spends the price, the save follows in the caller.
    bool Pay();
    void Save();

private:
    void Next();
    void Previous();
};

}  // namespace Mossgrove::Menu::Customization
