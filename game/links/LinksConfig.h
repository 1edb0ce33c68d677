#pragma once
// Where the menu's links lead: the share endpoints, the maker's profile, the app store's page
// address and the identifiers of this game and the one it promotes. Read from content/links.json;
// every address is checked when the file is read, so a button never opens something malformed.
#include <memory>
#include <string>

#include "game/data/ContentNode.h"

namespace Mossgrove::Utilites {

struct LinksConfig {
    static constexpr const char* FILE = "links.json";

    std::string storeDetails;  // the store's application-details address; "?id=<app>" follows
    std::string appIdentifier;
    std::string crossPromoIdentifier;
    std::string twitterProfile;
    std::string facebookShare;  // the mobile sharer.php endpoint
    std::string vkShare;        // the share.php endpoint
    std::string website;        // the generic link

    // {"store": {"details": url, "app": id, "crossPromo": id},
    //  "share": {"twitterProfile": url, "facebook": url, "vk": url}, "website": url}
    // Throws ContentError naming the file and field of a bad address or identifier.
    static LinksConfig FromContent(const Data::ContentNode& root);
    // Loaded once from the content folder; throws ContentError.
    static std::shared_ptr<const LinksConfig> Shared();
    // The same, or null after logging the content error (the buttons then open nothing).
    static std::shared_ptr<const LinksConfig> SharedOrLog();

    std::string StorePage(const std::string& identifier) const;
    std::string FacebookShareAddress() const;
    // Title and description are escaped: a '&', '#' or space in them would otherwise end the
    // value and add keys of its own (or break the address).
    std::string VkShareAddress(const std::string& title, const std::string& description) const;

    // Letters, digits and "-._~" stay, every other byte becomes %XX.
    static std::string PercentEncode(const std::string& text);
    // A package name: dot-separated parts of letters, digits and '_', each starting with a letter.
    static bool IsIdentifier(const std::string& id);
};

// Opens an address in the browser (never through a shell); a refused address is logged.
bool OpenAddress(const std::string& url);

}  // namespace Mossgrove::Utilites
