#pragma once
// A panel with a button that goes back to the panel shown before it.
#include "game/menu/NavigationElement.h"

namespace Mossgrove::Menu {

class BackButtonNavigationElement : public NavigationElement {
public:
    engine::Ref<engine::Button> backButton;

    BackButtonNavigationElement() = default;
    BackButtonNavigationElement(const BackButtonNavigationElement& o)
        : NavigationElement(o), backButton(o.backButton) {}

    // Leaves this element's place in the history and opens the one now on top.
    void Back();

protected:
    void OpenAs(bool record) override;
    void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace Mossgrove::Menu
