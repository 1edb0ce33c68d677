#pragma once
// The three share buttons: the maker's profile on Twitter, and this game's store page shared on
// Facebook and VK. Any button may be absent.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/links/LinksConfig.h"

namespace Mossgrove::Utilites {

class ShareRefs : public engine::Behaviour {
public:
    engine::Ref<engine::Button> twitterButton;
    engine::Ref<engine::Button> facebookButton;
    engine::Ref<engine::Button> vkButton;
    std::string title;             // added to the VK share when not empty
    std::string description;       // likewise
    std::string ios_identifier;    // kept for other editions
    std::string privacyButtonURL;  // likewise
    std::string bundle;            // this game's identifier, from the links file on the first frame
    // Unset: the content's links file.
    std::shared_ptr<const LinksConfig> links;

    ShareRefs() = default;
    ShareRefs(const ShareRefs& o);

    void Start() override;
    void OnDestroy() override;

protected:
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Twitter();
    void Facebook();
    void Vk();
    bool wired_ = false;
};

}  // namespace Mossgrove::Utilites
