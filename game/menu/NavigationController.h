#pragma once
// One per scene that navigates: knows every navigable panel and keeps the history of the panels
// that closed all others, the top being the one shown now.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"

namespace Mossgrove::Menu {

class NavigationElement;

class NavigationController : public engine::Behaviour {
public:
    engine::Ref<NavigationElement> startElement;

    // Shared by the scene while its controller lives.
    static inline std::vector<engine::Ref<NavigationElement>> allNavigationElements;
    static inline std::vector<engine::Ref<NavigationElement>> elementCallStack;

    NavigationController() = default;
    NavigationController(const NavigationController& o) : Behaviour(o), startElement(o.startElement) {}

    void Awake() override;
    void OnDestroy() override;

    static void CloseAllNavigationElements();
    static void SetActiveNavigationElement(NavigationElement* element);
    // Drops the top of the history and returns the element now on top; null when there is none
    // before the current one (the start element offers no way back).
    static NavigationElement* BackMenuElement();
    static NavigationElement* Current();

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    static inline const NavigationController* owner_ = nullptr;
};

}  // namespace Mossgrove::Menu
