/*
 * Runs one shop page over a list that a subclass supplies through virtual methods. ChangeDress is
 * the centre: the arrows, the opening and closing of the page and coin changes lead to it, and it
 * redraws the item, price, number and buy button together. currentIndexDress is the state shared
 * with the subclass, whose price and money checks may read it. A purchase goes from the buy button
 * to BuyDress and then to the save.
 */
#include "game/customization/CustomizationDressController.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/customization/CustomizationData.h"
#include "game/data/GameData.h"
#include "game/data/MoneyData.h"
#include "game/data/SaveData.h"

namespace Mossgrove::Menu::Customization {

// Copies just the widget references. The data, money and save objects are fetched again in
// OnAwake, and the page index and open flag start from their defaults.
CustomizationDressController::CustomizationDressController(const CustomizationDressController& o)
    : Behaviour(o),
      rightButtonChangeDress(o.rightButtonChangeDress),
      leftButtonChangeDress(o.leftButtonChangeDress),
      buyDressButton(o.buyDressButton),
      dressPriceText(o.dressPriceText),
      dressNumberText(o.dressNumberText) {}

void CustomizationDressController::Awake() {
    OnAwake();
}

void CustomizationDressController::OnAwake() {
    if (Data::GameData* registry = Data::GameData::Instance()) {
        data = registry->customiztionData;
        moneyData = registry->moneyData;
        saveData = registry->saveData;
    }
    if (engine::Button* b = rightButtonChangeDress.get())
        b->onClick.AddListener(this, &CustomizationDressController::Next);
    if (engine::Button* b = leftButtonChangeDress.get())
        b->onClick.AddListener(this, &CustomizationDressController::Previous);
    // Needs data, so it runs after the registry lookup above.
    SetInitialDress();
    if (moneyData) moneyData->MoneyChanged.Add(this, &CustomizationDressController::RedrawItems);
    updateDress = false;
}

void CustomizationDressController::OnDestroy() {
    if (moneyData) moneyData->MoneyChanged.Remove(this, &CustomizationDressController::RedrawItems);
}

void CustomizationDressController::Next() {
    currentIndexDress = ChangeDress(currentIndexDress + 1);
}

void CustomizationDressController::Previous() {
    currentIndexDress = ChangeDress(currentIndexDress - 1);
}

int CustomizationDressController::CurrentDressIndex() const {
    const int last = GetDressArrayLength() - 1;
    // Wraps like ChangeDress but changes nothing. With an empty list last is -1, so an index of 0
    // takes this branch and the result is 0.
    if (currentIndexDress > last) return 0;
    if (currentIndexDress < 0) return last;
    return currentIndexDress;
}

int CustomizationDressController::ChangeDress(int dressNumber) {
    const int count = GetDressArrayLength();
    if (count <= 0) return 0;
    int index = dressNumber;
    // Steps past either end land on the opposite end: with 6 items, 6 becomes 0 and -1 becomes 5.
    // This is no modulo, so 8 also becomes 0.
    if (index > count - 1) index = 0;
    if (index < 0) index = count - 1;
    InstantiateDress(index);
    const bool bought = IsBought(index);
    if (engine::Button* buy = buyDressButton.get()) buy->gameObject()->SetActive(!bought);
    // Must be set before the price and money checks below, because they take no index and the
    // subclass may look up the item through this field.
    currentIndexDress = index;
    if (engine::Text* t = dressPriceText.get()) t->text = std::to_string(GetDressPrice());
    if (engine::Text* t = dressNumberText.get())
        t->text = std::to_string(index + 1) + " / " + std::to_string(count);
    if (engine::Button* buy = buyDressButton.get()) buy->interactable = CheckIfPlayerHasMoneyForBuying();
    SetDressAsCurrent(index, bought);
    if (!bought) {
        if (engine::Button* buy = buyDressButton.get()) {
            // ChangeDress runs on every page turn and redraw. Without this, listeners would pile
            // up and a single click would call BuyDress several times. It also drops listeners
            // added to this button elsewhere.
            buy->onClick.RemoveAllListeners();
            buy->onClick.AddListener([self = engine::Ref<CustomizationDressController>(this)] {
                if (CustomizationDressController* page = self.get()) {
                    page->BuyDress();
                    page->Save();
                }
            });
        }
    }
    return index;
}

void CustomizationDressController::Refresh(bool v) {
    if (v) {
        updateDress = true;
        ChangeDress(currentIndexDress);
    } else {
        // The subclass puts the worn item back, which ends the preview of an item that was not
        // bought.
        SetInitialDress();
        updateDress = false;
    }
}

void CustomizationDressController::RedrawItems() {
    if (updateDress) ChangeDress(currentIndexDress);
}

// Returns false and takes nothing when there is no money data or too few coins, so callers must
// mark the item as bought only after true.
bool CustomizationDressController::Pay() {
    if (!moneyData || !CheckIfPlayerHasMoneyForBuying()) return false;
    moneyData->SetMoney(moneyData->Money() - GetDressPrice());
    return true;
}

void CustomizationDressController::Save() {
    if (Data::SaveData* s = saveData.get()) s->Save();
}

void CustomizationDressController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(rightButtonChangeDress);
    map.Remap(leftButtonChangeDress);
    map.Remap(buyDressButton);
    map.Remap(dressPriceText);
    map.Remap(dressNumberText);
}

}  // namespace Mossgrove::Menu::Customization
