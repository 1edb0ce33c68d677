/*
 * Binds the button on its own object to the store page, remembering it in button_ for the removal.
 */
#include "game/links/RateApp.h"

#include "engine/core/GameObject.h"

namespace Mossgrove::Utilites {

void RateApp::Start() {
    if (!links) links = LinksConfig::SharedOrLog();
    auto* b = gameObject()->GetComponent<engine::Button>();
    // Leaving here keeps button_ unset, so OnDestroy has nothing to remove.
    if (!links || !b) return;
    button_.Reset(b);
    b->onClick.AddListener(this, &RateApp::Rate);
}

void RateApp::OnDestroy() {
    if (auto* b = button_.get()) b->onClick.RemoveListener(this, &RateApp::Rate);
}

void RateApp::Rate() {
    OpenAddress(links->StorePage(links->appIdentifier));
}

}  // namespace Mossgrove::Utilites
