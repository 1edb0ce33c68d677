/*
 * Connects up to three share buttons to addresses taken from the links config. Start loads the
 * config if none was given and adds the listeners, each handler passes one address to OpenAddress,
 * and OnDestroy removes what Start added.
 */
#include "game/links/ShareRefs.h"

namespace Mossgrove::Utilites {

// wired_ is not copied: a clone has added no listeners until its own Start runs.
ShareRefs::ShareRefs(const ShareRefs& o)
    : engine::Behaviour(o),
      twitterButton(o.twitterButton),
      facebookButton(o.facebookButton),
      vkButton(o.vkButton),
      title(o.title),
      description(o.description),
      ios_identifier(o.ios_identifier),
      privacyButtonURL(o.privacyButtonURL),
      bundle(o.bundle),
      links(o.links) {}

void ShareRefs::RemapReferences(const engine::CloneMap& map) {
    map.Remap(twitterButton);
    map.Remap(facebookButton);
    map.Remap(vkButton);
}

void ShareRefs::Start() {
    if (!links) links = LinksConfig::SharedOrLog();
    // Without links no listener is added, which is why the handlers use links unchecked.
    if (!links) return;
    bundle = links->appIdentifier;
    if (auto* b = twitterButton.get()) b->onClick.AddListener(this, &ShareRefs::Twitter);
    if (auto* b = facebookButton.get()) b->onClick.AddListener(this, &ShareRefs::Facebook);
    if (auto* b = vkButton.get()) b->onClick.AddListener(this, &ShareRefs::Vk);
    wired_ = true;
}

void ShareRefs::OnDestroy() {
    if (!wired_) return;
    if (auto* b = twitterButton.get()) b->onClick.RemoveListener(this, &ShareRefs::Twitter);
    if (auto* b = facebookButton.get()) b->onClick.RemoveListener(this, &ShareRefs::Facebook);
    if (auto* b = vkButton.get()) b->onClick.RemoveListener(this, &ShareRefs::Vk);
}

void ShareRefs::Twitter() {
    OpenAddress(links->twitterProfile);
}

void ShareRefs::Facebook() {
    OpenAddress(links->FacebookShareAddress());
}

void ShareRefs::Vk() {
    // Both texts are read at the click, so later changes to them count.
    OpenAddress(links->VkShareAddress(title, description));
}

}  // namespace Mossgrove::Utilites
