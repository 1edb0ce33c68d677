/*
 * Runs the opening and closing of a panel. Open and Return both lead to the virtual OpenAs and
 * differ only in whether the element may be pushed onto the controller's history. ElementOpened is
 * raised last, after the companions have been opened.
 */
#include "game/menu/NavigationElement.h"

#include "game/menu/NavigationController.h"

namespace Mossgrove::Menu {

NavigationElement::NavigationElement(const NavigationElement& o)
    : engine::Behaviour(o),
      element(o.element),
      otherNavigationElementsToOpen(o.otherNavigationElementsToOpen),
      openButtons(o.openButtons),
      closeAllOtherWindows(o.closeAllOtherWindows) {}

void NavigationElement::RemapReferences(const engine::CloneMap& map) {
    map.Remap(element);
    for (auto& e : otherNavigationElementsToOpen) map.Remap(e);
    for (auto& b : openButtons) map.Remap(b);
}

void NavigationElement::Awake() {
    for (auto& b : openButtons)
        if (auto* button = b.get()) button->onClick.AddListener(this, &NavigationElement::Open);
    wired_ = true;
}

void NavigationElement::OnDestroy() {
    if (!wired_) return;
    for (auto& b : openButtons)
        if (auto* button = b.get()) button->onClick.RemoveListener(this, &NavigationElement::Open);
}

void NavigationElement::Open() {
    OpenAs(true);
}

void NavigationElement::Return() {
    OpenAs(false);
}

void NavigationElement::OpenAs(bool record) {
    if (closeAllOtherWindows) {
        // Closing comes before showing: this element may be among the listed ones and would
        // otherwise hide itself again.
        NavigationController::CloseAllNavigationElements();
        if (record) NavigationController::SetActiveNavigationElement(this);
    }
    if (auto* go = element.get()) go->SetActive(true);
    // Copied first: a companion's opening may change this list's owner's state.
    const auto companions = otherNavigationElementsToOpen;
    // An element listed as its own companion is skipped, or it would keep calling Open on itself.
    for (auto& c : companions)
        if (auto* other = c.get(); other && other != this) other->Open();
    ElementOpened.Invoke();
}

void NavigationElement::Close() {
    engine::GameObject* go = element.get();
    // Read before hiding, as it would be false afterwards. A panel under an inactive parent does
    // not count as shown either, so closing it raises nothing.
    const bool shown = go && go->activeInHierarchy();
    if (go) go->SetActive(false);
    if (shown) ElementClosed.Invoke();
}

}  // namespace Mossgrove::Menu
