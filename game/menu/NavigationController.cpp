/*
 * Fills the shared panel list when a controller awakes and empties it, with the history, when that
 * controller goes. Elements push themselves as they open; a back step pops the top and hands out
 * the one below.
 */
#include "game/menu/NavigationController.h"

#include "engine/core/Engine.h"
#include "game/menu/NavigationElement.h"

namespace Mossgrove::Menu {

void NavigationController::RemapReferences(const engine::CloneMap& map) {
    map.Remap(startElement);
}

void NavigationController::Awake() {
    owner_ = this;
    allNavigationElements.clear();
    for (NavigationElement* e : engine::FindObjectsOfType<NavigationElement>())
        allNavigationElements.emplace_back(e);
    elementCallStack.clear();
    // Opened last: it may close the listed panels and push itself, an entry that clearing the
    // history afterwards would lose.
    if (auto* start = startElement.get()) start->Open();
}

void NavigationController::OnDestroy() {
    // A newer controller may have awoken meanwhile: the lists are then its own and must stay.
    if (owner_ != this) return;
    owner_ = nullptr;
    allNavigationElements.clear();
    elementCallStack.clear();
}

void NavigationController::CloseAllNavigationElements() {
    const auto all = allNavigationElements;
    for (auto& e : all)
        if (auto* element = e.get()) element->Close();
}

void NavigationController::SetActiveNavigationElement(NavigationElement* element) {
    if (element) elementCallStack.emplace_back(element);
}

NavigationElement* NavigationController::BackMenuElement() {
    // Panels destroyed since they were opened are passed over.
    while (elementCallStack.size() >= 2) {
        // With A, B and C recorded, C is dropped and B returned; were B destroyed, the next round
        // drops it too and returns A.
        elementCallStack.pop_back();
        if (auto* top = elementCallStack.back().get()) return top;
    }
    return nullptr;
}

NavigationElement* NavigationController::Current() {
    return elementCallStack.empty() ? nullptr : elementCallStack.back().get();
}

}  // namespace Mossgrove::Menu
