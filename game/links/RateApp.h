#pragma once
// The button on this object opens this game's page in the app store.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/links/LinksConfig.h"

namespace Mossgrove::Utilites {

class RateApp : public engine::Behaviour {
public:
    std::shared_ptr<const LinksConfig> links;  // unset: the content's links file

    RateApp() = default;
    RateApp(const RateApp& o) : Behaviour(o), links(o.links) {}

    void Start() override;
    void OnDestroy() override;

private:
    void Rate();
    engine::Ref<engine::Button> button_;
};

}  // namespace Mossgrove::Utilites
