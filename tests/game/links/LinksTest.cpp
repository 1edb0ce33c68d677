// The menu's links: addresses built from the links file, escaped where text goes in, checked
// when the file is read, and opened only through the engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "game/data/ContentError.h"
#include "game/links/CrossPromoRef.h"
#include "game/links/OpenURL.h"
#include "game/links/RateApp.h"
#include "game/links/ShareRefs.h"

using namespace engine;
using namespace Mossgrove::Utilites;
using Mossgrove::Data::ContentNode;

namespace {

// A valid file that the refusal test damages one string at a time; changing a value here means
// changing its search text there.
const char* kLinks = R"({
  "store": {"details": "https://store.example/apps/details", "app": "org.mossgrove.game",
            "crossPromo": "org.mossgrove.burrow"},
  "share": {"twitterProfile": "https://tw.example/mossgrove", "facebook": "https://fb.example/sharer.php",
            "vk": "https://vk.example/share.php"},
  "website": "https://mossgrove.example/"
})";

// Opening is switched off, so requested addresses are only recorded and no browser starts. The
// record is kept by the engine and grows across tests, so the fixture remembers how much of it has
// been seen.
class LinksTest : public enginetest::EngineTest {
protected:
    LinksTest() {
        Application::SetOpenUrlEnabled(false);
        links = std::make_shared<const LinksConfig>(
            LinksConfig::FromContent(ContentNode::Parse("links.json", kLinks)));
        seen = Application::openedUrls().size();
    }
    // What was asked to open since the last call.
    std::vector<std::string> Opened() {
        const auto& all = Application::openedUrls();
        std::vector<std::string> out(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
        seen = all.size();
        return out;
    }
    static Button* MakeButton(const char* name) { return GameObject::Create(name)->AddComponent<Button>(); }
    std::shared_ptr<const LinksConfig> links;
    std::size_t seen = 0;
};

// Made of the details address, "?id=" and the app identifier from the file above.
constexpr const char* kStorePage = "https://store.example/apps/details?id=org.mossgrove.game";

TEST_F(LinksTest, ShareButtonsOpenTheProfileAndShareTheStorePage) {
    struct Case {
        const char* title;
        const char* description;
        std::string vk;
    };
    const std::string vk = std::string("https://vk.example/share.php?url=") + kStorePage;
    // Title and description follow the page address in that order, each only if not empty.
    // Escaping turns "&" into %26, "=" into %3D, "#" into %23, "%" into %25 and a line break into
    // %0A. Cyrillic letters go in as their UTF-8 bytes, two escapes per letter, so the first one
    // becomes %D0%9B.
    const Case cases[] = {
        {"", "", vk},
        {"", "Live as a fox", vk + "&description=Live%20as%20a%20fox"},
        {"Mossgrove", "", vk + "&title=Mossgrove"},
        // Text that would end the value, add a key or cut the address goes in escaped.
        {"A&B=1#x", "50% off?\nyes", vk + "&title=A%26B%3D1%23x&description=50%25%20off%3F%0Ayes"},
        {"Лиса", "", vk + "&title=%D0%9B%D0%B8%D1%81%D0%B0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto* go = GameObject::Create("Share");
        // Kept inactive until the links, texts and buttons are set, so the component finds them
        // all when it starts.
        go->SetActive(false);
        auto* share = go->AddComponent<ShareRefs>();
        share->links = links;
        share->title = c.title;
        share->description = c.description;
        share->twitterButton.Reset(MakeButton("Twitter"));
        share->facebookButton.Reset(MakeButton("Facebook"));
        share->vkButton.Reset(MakeButton("VK"));
        go->SetActive(true);
        Step();
        // Not set by the test: the component took it from the app identifier in the links.
        EXPECT_EQ(share->bundle, "org.mossgrove.game");
        share->twitterButton->onClick.Invoke();
        share->facebookButton->onClick.Invoke();
        share->vkButton->onClick.Invoke();
        // The order is that of the clicks. Only the VK address carries the title and description;
        // the other two are the same in every case.
        EXPECT_EQ(Opened(), (std::vector<std::string>{
                                "https://tw.example/mossgrove",
                                std::string("https://fb.example/sharer.php?u=") + kStorePage, c.vk}));
        EXPECT_TRUE(Application::IsWebAddress(c.vk));
    }
}

// The Twitter button is left unset. It comes first in the other test's setup, so a start that gave
// up on it could leave the remaining two dead.
TEST_F(LinksTest, AMissingShareButtonIsSkippedAndTheOthersWork) {
    auto* go = GameObject::Create("Share");
    go->SetActive(false);
    auto* share = go->AddComponent<ShareRefs>();
    share->links = links;
    share->facebookButton.Reset(MakeButton("Facebook"));
    share->vkButton.Reset(MakeButton("VK"));
    go->SetActive(true);
    Step();
    share->vkButton->onClick.Invoke();
    share->facebookButton->onClick.Invoke();
    EXPECT_EQ(Opened(),
              (std::vector<std::string>{std::string("https://vk.example/share.php?url=") + kStorePage,
                                        std::string("https://fb.example/sharer.php?u=") + kStorePage}));
}

TEST_F(LinksTest, RateCrossPromotionAndTheGenericLinkOpenTheirPages) {
    Button* rate = MakeButton("Rate");
    // The component sits on the button's own object, which is switched off so that the links are
    // in place before it starts.
    rate->gameObject()->SetActive(false);
    rate->gameObject()->AddComponent<RateApp>()->links = links;
    rate->gameObject()->SetActive(true);
    auto* promo = GameObject::Create("Promo")->AddComponent<CrossPromoRef>();
    promo->links = links;
    promo->button.Reset(MakeButton("More"));
    promo->playMarketBundle = "org.mossgrove.burrow";
    auto* link = GameObject::Create("Link")->AddComponent<OpenURL>();
    link->button.Reset(MakeButton("Site"));
    link->googlePlayurl = "https://mossgrove.example/";
    // Lets the components start and hook their buttons; the clicks come only after it.
    Step();
    rate->onClick.Invoke();
    promo->button->onClick.Invoke();
    link->button->onClick.Invoke();
    EXPECT_EQ(Opened(), (std::vector<std::string>{
                            kStorePage, "https://store.example/apps/details?id=org.mossgrove.burrow",
                            "https://mossgrove.example/"}));
    // An identifier that is not one opens nothing; a malformed address is refused by the engine.
    promo->playMarketBundle = "x&id=evil";
    // Changed after the buttons were hooked, yet the next clicks use the new values: the fields
    // are read at the click.
    link->googlePlayurl = "https://a b/";
    enginetest::LogCapture log;
    promo->button->onClick.Invoke();
    link->button->onClick.Invoke();
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://a b/"});  // asked, and refused
    // One line for each of the two refusals, although only the second got as far as a request to
    // open.
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(LinksTest, TheLinksFileRefusesBadAddressesNamingTheField) {
    struct Case {
        const char* from;
        const char* to;
        const char* field;
    };
    // Each row breaks one rule. The details address may not bring its own query, because "?id=" is
    // added to it. Identifiers may not contain a space or start with a digit. Addresses must be
    // https, so http, file and script schemes are refused, and the share address may not end in a
    // fragment.
    const Case cases[] = {
        {"https://store.example/apps/details", "https://store.example/apps/details?x=1", "store.details"},
        {"https://store.example/apps/details", "javascript:alert(1)", "store.details"},
        {"org.mossgrove.game", "org.mossgrove game", "store.app"},
        {"org.mossgrove.burrow", "9lives", "store.crossPromo"},
        {"https://tw.example/mossgrove", "http://tw.example/mossgrove", "share.twitterProfile"},
        {"https://vk.example/share.php", "https://vk.example/share.php#top", "share.vk"},
        {"https://mossgrove.example/", "file:///etc/passwd", "website"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = kLinks;
        // The search text must occur in the valid file: if it did not, replace would throw here,
        // outside the try block, and the test would fail without accepting a wrong row.
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        try {
            LinksConfig::FromContent(ContentNode::Parse("links.json", text));
            ADD_FAILURE() << "accepted";
        } catch (const Mossgrove::Data::ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("links.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.field), std::string::npos) << what;
        }
    }
}

TEST_F(LinksTest, TheShippedLinksFileReads) {
    auto shipped = LinksConfig::Shared();
    // Stops the test here, since the pointer is dereferenced right after.
    ASSERT_NE(shipped, nullptr);
    EXPECT_TRUE(Application::IsWebAddress(shipped->StorePage(shipped->appIdentifier)));
    // The ampersand, spaces and apostrophe must come out in a form that still makes a valid
    // address.
    EXPECT_TRUE(Application::IsWebAddress(shipped->VkShareAddress("Mossgrove & friends", "a fox's life")));
}

}  // namespace
