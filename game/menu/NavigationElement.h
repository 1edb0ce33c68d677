#pragma once
// A navigable panel: opening it may close every other panel and enter the history, shows its
// panel and the companions opened with it.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Mossgrove::Menu {

class NavigationElement : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> element;
    std::vector<engine::Ref<NavigationElement>> otherNavigationElementsToOpen;
    std::vector<engine::Ref<engine::Button>> openButtons;
    bool closeAllOtherWindows = false;

    // Subscribers may come from other threads; raised on the main thread.
    engine::ThreadSafeEvent<> ElementOpened;
    engine::ThreadSafeEvent<> ElementClosed;  // only when the panel was shown

    NavigationElement() = default;
    NavigationElement(const NavigationElement& o);

    void Awake() override;
    void OnDestroy() override;

    virtual void Open();
    void Close();
    // Opens this element again as the top of the history (a back step): it does not enter the
    // history a second time.
    void Return();

protected:
    // The whole opening; `record` is false when the element already is the top of the history.
    virtual void OpenAs(bool record);
    void RemapReferences(const engine::CloneMap& map) override;

private:
    bool wired_ = false;
};

}  // namespace Mossgrove::Menu
