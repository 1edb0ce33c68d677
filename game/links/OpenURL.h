#pragma once
// A button that opens one address; this edition uses the Google Play one.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Mossgrove::Utilites {

class OpenURL : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;
    std::string googlePlayurl;
    std::string iOSurl;     // other editions
    std::string amazonUrl;  // likewise

    OpenURL() = default;
    OpenURL(const OpenURL& o)
        : Behaviour(o),
          button(o.button),
          googlePlayurl(o.googlePlayurl),
          iOSurl(o.iOSurl),
          amazonUrl(o.amazonUrl) {}

    void Start() override;
    void OnDestroy() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(button); }

private:
    void Open();
    bool wired_ = false;
};

}  // namespace Mossgrove::Utilites
