#include "game/menu/BackButtonNavigationElement.h"

#include "game/menu/NavigationController.h"

namespace Mossgrove::Menu {

void BackButtonNavigationElement::RemapReferences(const engine::CloneMap& map) {
    NavigationElement::RemapReferences(map);
    map.Remap(backButton);
}

void BackButtonNavigationElement::OpenAs(bool record) {
    NavigationElement::OpenAs(record);
    // The button may serve several panels: only the one opened last goes back from it.
    if (auto* b = backButton.get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(this, &BackButtonNavigationElement::Back);
    }
}

void BackButtonNavigationElement::Back() {
    // With nothing before this one there is nowhere to go: the panel stays.
    if (NavigationElement* previous = NavigationController::BackMenuElement()) previous->Return();
}

}  // namespace Mossgrove::Menu
