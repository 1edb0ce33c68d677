#include "game/links/CrossPromoRef.h"

#include "engine/core/Log.h"

namespace Mossgrove::Utilites {

void CrossPromoRef::Start() {
    if (!links) links = LinksConfig::SharedOrLog();
    if (!links) return;
    if (auto* b = button.get()) b->onClick.AddListener(this, &CrossPromoRef::Open);
    wired_ = true;
}

void CrossPromoRef::OnDestroy() {
    if (!wired_) return;
    if (auto* b = button.get()) b->onClick.RemoveListener(this, &CrossPromoRef::Open);
}

void CrossPromoRef::Open() {
    // Set in code, not read from the checked file: a bad one opens nothing.
    if (!LinksConfig::IsIdentifier(playMarketBundle)) {
        engine::Debug::LogWarning("links: '" + playMarketBundle + "' is not a game's identifier");
        return;
    }
    OpenAddress(links->StorePage(playMarketBundle));
}

}  // namespace Mossgrove::Utilites
