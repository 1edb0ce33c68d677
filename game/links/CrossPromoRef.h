#pragma once
// A button that opens another game's store page.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/links/LinksConfig.h"

namespace Mossgrove::Utilites {

class CrossPromoRef : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;
    std::string playMarketBundle;              // the promoted game's identifier
    std::shared_ptr<const LinksConfig> links;  // unset: the content's links file

    CrossPromoRef() = default;
    CrossPromoRef(const CrossPromoRef& o)
        : Behaviour(o), button(o.button), playMarketBundle(o.playMarketBundle), links(o.links) {}

    void Start() override;
    void OnDestroy() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(button); }

private:
    void Open();
    bool wired_ = false;
};

}  // namespace Mossgrove::Utilites
