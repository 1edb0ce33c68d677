/*
 * Shows magic signs on the preview model, sells them and records which one is chosen. The answers
 * about price, ownership and count come from the data's magic list, by index; without data there
 * are no signs, the price is 0 and nothing is bought. Paging and payment go through ChangeDress
 * and Pay of the base class.
 */
#include "game/customization/CustomizationMagicSignsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "game/customization/CustomizationData.h"
#include "game/customization/CustomizationLooks.h"
#include "game/data/MoneyData.h"

namespace Mossgrove::Menu::Customization {

bool CustomizationMagicSignsController::IsBought(int n) const {
    return data && data->magic.at(static_cast<std::size_t>(n)).bought;
}

void CustomizationMagicSignsController::InstantiateDress(int n) {
    engine::Transform* sign = magicTransform.get();
    if (!sign || !data) return;
    // Off first, so that a dress without a material, or with one the catalogue lacks, leaves no
    // sign showing.
    sign->gameObject()->SetActive(false);
    const Dress& dress = data->magic.at(static_cast<std::size_t>(n));
    const DressLook::Material* look = dress.material.empty() ? nullptr : data->FindMaterial(dress.material);
    if (!look) return;
    sign->gameObject()->SetActive(true);
    if (engine::Renderer* r = magicRenderer.get())
        r->SetSharedMaterial(CustomizationLooks::MakeMaterial(*look));
}

void CustomizationMagicSignsController::SetInitialDress() {
    if (data) currentIndexDress = ChangeDress(data->magicCurrentIndex);
}

void CustomizationMagicSignsController::BuyDress() {
    if (!data || !Pay()) return;
    // Marked only after Pay has succeeded, and before ChangeDress, so that IsBought answers true
    // from there on. Saving comes after both, and the listeners hear of it last.
    data->magic.at(static_cast<std::size_t>(currentIndexDress)).bought = true;
    if (engine::Button* b = buyDressButton.get()) b->gameObject()->SetActive(false);
    ChangeDress(currentIndexDress);
    // No game-state event: no quest or achievement counts signs.
    Save();
    Bought.Invoke();
}

bool CustomizationMagicSignsController::CheckIfPlayerHasMoneyForBuying() const {
    // A balance equal to the price is enough.
    return moneyData && moneyData->Money() >= GetDressPrice();
}

int CustomizationMagicSignsController::GetDressPrice() const {
    return data ? data->magic.at(static_cast<std::size_t>(currentIndexDress)).price : 0;
}

void CustomizationMagicSignsController::SetDressAsCurrent(int n, bool bought) {
    // An unbought sign can be looked at without replacing the stored choice.
    if (bought && data) data->magicCurrentIndex = n;
}

int CustomizationMagicSignsController::GetDressArrayLength() const {
    return data ? static_cast<int>(data->magic.size()) : 0;
}

void CustomizationMagicSignsController::OnAwake() {
    CustomizationDressController::OnAwake();
    if (engine::Transform* sign = magicTransform.get()) sign->gameObject()->SetActive(false);
}

void CustomizationMagicSignsController::RemapReferences(const engine::CloneMap& map) {
    // A copy starts with the original's references; here they are passed through the clone's map.
    CustomizationDressController::RemapReferences(map);
    map.Remap(magicTransform);
    map.Remap(magicRenderer);
}

}  // namespace Mossgrove::Menu::Customization
