/*
 * Turns the links content into checked addresses and identifiers, and builds the store and share
 * addresses from them. FromContent checks each field before storing it, so the builders further
 * down join strings without checking again. ShareRefs and RateApp fetch one shared copy through
 * SharedOrLog, take an address from it and hand that to OpenAddress.
 */
#include "game/links/LinksConfig.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/data/ContentLoader.h"

namespace Mossgrove::Utilites {

namespace {

bool IsHttps(const std::string& url) {
    return url.rfind("https://", 0) == 0 && engine::Application::IsWebAddress(url);
}

std::string Address(const Data::ContentNode& node, const char* field) {
    std::string url = node.String(field);
    if (!IsHttps(url)) node.Fail(field, "must be an https:// address (is '" + url + "')");
    return url;
}

// An endpoint that gets a query of its own: no query or fragment yet.
std::string Endpoint(const Data::ContentNode& node, const char* field) {
    std::string url = Address(node, field);
    // The builders append "?id=", "?u=" or "?url=" themselves, so a '?' or '#' already present
    // would put their key in the wrong place.
    if (url.find_first_of("?#") != std::string::npos)
        node.Fail(field, "must not hold a query or fragment (is '" + url + "')");
    return url;
}

std::string Identifier(const Data::ContentNode& node, const char* field) {
    std::string id = node.String(field);
    if (!LinksConfig::IsIdentifier(id))
        node.Fail(field, "must be a package name like org.example.game (is '" + id + "')");
    return id;
}

}  // namespace

LinksConfig LinksConfig::FromContent(const Data::ContentNode& root) {
    LinksConfig c;
    const Data::ContentNode store = root.Object("store");
    c.storeDetails = Endpoint(store, "details");
    c.appIdentifier = Identifier(store, "app");
    c.crossPromoIdentifier = Identifier(store, "crossPromo");
    const Data::ContentNode share = root.Object("share");
    // Opened exactly as written, so unlike the endpoints it may carry a query.
    c.twitterProfile = Address(share, "twitterProfile");
    c.facebookShare = Endpoint(share, "facebook");
    c.vkShare = Endpoint(share, "vk");
    c.website = Address(root, "website");
    return c;
}

std::shared_ptr<const LinksConfig> LinksConfig::Shared() {
    static std::shared_ptr<const LinksConfig> shared;
    // The pointer is set only once FromContent has returned, so a load that throws leaves it null
    // and the next call reads the file again.
    if (!shared) shared = std::make_shared<const LinksConfig>(FromContent(Data::ContentLoader::Open(FILE)));
    return shared;
}

std::shared_ptr<const LinksConfig> LinksConfig::SharedOrLog() {
    try {
        return Shared();
    } catch (const Data::ContentError& e) {
        engine::Debug::LogError(e.what());
        return nullptr;
    }
}

std::string LinksConfig::StorePage(const std::string& identifier) const {
    return storeDetails + "?id=" + PercentEncode(identifier);
}

std::string LinksConfig::FacebookShareAddress() const {
    return facebookShare + "?u=" + StorePage(appIdentifier);
}

std::string LinksConfig::VkShareAddress(const std::string& title, const std::string& description) const {
    std::string url = vkShare + "?url=" + StorePage(appIdentifier);
    if (!title.empty()) url += "&title=" + PercentEncode(title);
    if (!description.empty()) url += "&description=" + PercentEncode(description);
    return url;
}

std::string LinksConfig::PercentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char ch : text) {
        if (std::isalnum(ch) || ch == '-' || ch == '.' || ch == '_' || ch == '~') {
            out += static_cast<char>(ch);
        } else {
            out += '%';
            // High half first: a space is 0x20, so 32 >> 4 = 2 and 32 & 15 = 0 give "%20".
            out += hex[ch >> 4];
            out += hex[ch & 15];
        }
    }
    return out;
}

// partStart is true while the next character would begin a part. "org.example.game" ends with it
// false and passes; "org..game" fails at the second dot, "org.2d" at the digit and "org." at the
// end. A single part such as "game" passes too.
bool LinksConfig::IsIdentifier(const std::string& id) {
    if (id.empty() || id.size() > 255) return false;
    bool partStart = true;
    for (unsigned char ch : id) {
        if (ch == '.') {
            if (partStart) return false;
            partStart = true;
            continue;
        }
        const bool ascii = ch < 128;
        if (partStart && !(ascii && std::isalpha(ch))) return false;
        if (!(ascii && (std::isalnum(ch) || ch == '_'))) return false;
        partStart = false;
    }
    return !partStart;
}

bool OpenAddress(const std::string& url) {
    if (engine::Application::OpenURL(url)) return true;
    engine::Debug::LogWarning("links: the address '" + url + "' was not opened");
    return false;
}

}  // namespace Mossgrove::Utilites
