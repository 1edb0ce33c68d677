/*
 * Supplies the hat list to the shop page and shows the chosen hat twice, on the player's head and
 * on the preview's head, each on its own layer. Browsing replaces both models, and an owned hat
 * also becomes the stored choice. Buying pays, marks the hat as owned, redraws, tells the
 * listeners and the game state, and then saves.
 */
#include "game/customization/CustomizationHatController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "game/customization/CustomizationData.h"
#include "game/customization/CustomizationLooks.h"
#include "game/data/MoneyData.h"
#include "game/flow/GameState.h"

namespace Mossgrove::Menu::Customization {

using engine::GameObject;

bool CustomizationHatController::IsBought(int n) const {
    return data && data->hats.at(static_cast<std::size_t>(n)).bought;
}

// Returns null without a head or data, and also for a hat with an empty obj, which leaves the head
// bare. The index must lie within the list, as at() throws otherwise.
GameObject* CustomizationHatController::Place(int n, engine::Transform* head, int layer) {
    if (!head || !data) return nullptr;
    const Dress& hat = data->hats.at(static_cast<std::size_t>(n));
    const DressLook::Model* model = hat.obj.empty() ? nullptr : data->FindModel(hat.obj);
    if (!model) return nullptr;
    GameObject* placed = CustomizationLooks::BuildModel(*model, head, layer);
    // The hat's material replaces the one on a single renderer, the one the search returns. The
    // other parts of the model keep the look BuildModel gave them.
    if (!hat.material.empty())
        if (const DressLook::Material* look = data->FindMaterial(hat.material))
            if (auto* r = placed->GetComponentInChildren<engine::MeshRenderer>(true))
                r->SetSharedMaterial(CustomizationLooks::MakeMaterial(*look));
    return placed;
}

void CustomizationHatController::InstantiateDress(int n) {
    for (engine::Ref<GameObject>* old : {&instantiatedDress, &instantiatedPreview})
        if (GameObject* go = old->get()) {
            // Out of sight at once: the destroy waits for the end of the frame.
            go->SetActive(false);
            engine::Destroy(go);
        }
    // Place may return null, which just empties the reference, so the next call finds nothing to
    // destroy.
    instantiatedDress.Reset(Place(n, playerHead.get(), playerLayer));
    instantiatedPreview.Reset(Place(n, previewHead.get(), previewLayer));
}

void CustomizationHatController::SetInitialDress() {
    if (data) currentIndexDress = ChangeDress(data->hatCurrentIndex);
}

void CustomizationHatController::BuyDress() {
    if (!data || !Pay()) return;
    // Must come after a successful Pay and before ChangeDress, which then sees the hat as owned
    // and makes it the worn one. With 50 coins and a price of 30, 20 remain.
    data->hats.at(static_cast<std::size_t>(currentIndexDress)).bought = true;
    if (engine::Button* b = buyDressButton.get()) b->gameObject()->SetActive(false);
    ChangeDress(currentIndexDress);
    Bought.Invoke();
    if (Game::GameState* game = Game::GameState::instance.get()) game->HatBeenBought();
    // Comes last so that the save holds the coins, the bought flag and the new hatCurrentIndex
    // together.
    Save();
}

bool CustomizationHatController::CheckIfPlayerHasMoneyForBuying() const {
    return moneyData && moneyData->Money() >= GetDressPrice();
}

int CustomizationHatController::GetDressPrice() const {
    // Prices the hat on show, not the worn one, so currentIndexDress has to be up to date before
    // this is called.
    return data ? data->hats.at(static_cast<std::size_t>(currentIndexDress)).price : 0;
}

void CustomizationHatController::SetDressAsCurrent(int n, bool bought) {
    // An unowned hat is only previewed: the stored index stays put, and SetInitialDress can return
    // to it.
    if (bought && data) data->hatCurrentIndex = n;
}

int CustomizationHatController::GetDressArrayLength() const {
    return data ? static_cast<int>(data->hats.size()) : 0;
}

void CustomizationHatController::RemapReferences(const engine::CloneMap& map) {
    // The base class remaps its own buttons and texts; without this call a clone would keep
    // pointing at the original's widgets.
    CustomizationDressController::RemapReferences(map);
    map.Remap(playerHead);
    map.Remap(previewHead);
    map.Remap(instantiatedDress);
    map.Remap(instantiatedPreview);
}

}  // namespace Mossgrove::Menu::Customization
