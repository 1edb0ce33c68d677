/*
 * Ties one button's click to a stored address; wired_ lets OnDestroy remove the listener only
 * after Start has run.
 */
#include "game/links/OpenURL.h"

#include "game/links/LinksConfig.h"

namespace Mossgrove::Utilites {

void OpenURL::Start() {
    if (auto* b = button.get()) b->onClick.AddListener(this, &OpenURL::Open);
    wired_ = true;
}

void OpenURL::OnDestroy() {
    if (!wired_) return;
    if (auto* b = button.get()) b->onClick.RemoveListener(this, &OpenURL::Open);
}

void OpenURL::Open() {
    OpenAddress(googlePlayurl);
}

}  // namespace Mossgrove::Utilites
