/*
 * Checks the den's content from two sides. The first test reads the real content file and compares
 * improvements, spots and localized texts with each other; the second feeds small broken spots to
 * the parser and expects errors that name the file and the field.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/localization/Localization.h"
#include "game/data/ContentError.h"
#include "game/data/ContentLoader.h"
#include "game/data/ContentNode.h"
#include "game/home/HomeData.h"
#include "game/home/HomePrefabs.h"

namespace {

using Mossgrove::Data::ContentNode;
using Mossgrove::Data::Home::HomeData;
using Mossgrove::Data::Home::HomePrefabs;

TEST(HomeContent, EveryImprovementHasOneSpotAndTextsAndEveryTypeIsOnOffer) {
    const ContentNode root = Mossgrove::Data::ContentLoader::Open(HomePrefabs::HOME_FILE);
    auto home = HomeData::FromContent(root);
    const auto spots = HomePrefabs::SpotsFromContent(root);
    ASSERT_GE(home->improvements.size(), 10u);
    std::set<std::string> names, placed, types;
    for (const auto& i : home->improvements) {
        // insert reports false in second when the name is already in the set, which is how
        // duplicates are found.
        EXPECT_TRUE(names.insert(i.name).second) << i.name << " twice";
        types.insert(std::string(Mossgrove::Utils::EnumName(i.type)));
        EXPECT_GT(i.price, 0) << i.name;
        EXPECT_GT(i.improveValue, 0) << i.name;
        EXPECT_TRUE(engine::Localization::HasKey(i.name)) << i.name;
    }
    for (const auto& s : spots) {
        EXPECT_TRUE(names.count(s.improvement)) << s.improvement << " is no improvement";
        EXPECT_TRUE(placed.insert(s.improvement).second) << s.improvement << " has two spots";
    }
    // The loop above rules out unknown and doubled spots; this equality also catches an
    // improvement that has no spot at all.
    EXPECT_EQ(placed, names);
    EXPECT_EQ(types.size(), 5u);
    // Type names serve as localization keys too, as the names of improvements do.
    for (const std::string& t : types) EXPECT_TRUE(engine::Localization::HasKey(t)) << t;
}

TEST(HomeContent, ABadSpotNamesItsField) {
    // Each row has one fault and the path expected in the message, for example an "at" with a
    // single number gives spots[0].at.
    struct Case {
        const char* spot;
        const char* field;
    } cases[] = {
        {R"({"improvement": "a", "model": "throne", "at": [0, 0]})", "spots[0].model"},
        {R"({"improvement": "a", "model": "bed", "at": [0]})", "spots[0].at"},
        {R"({"improvement": "a", "model": "bed", "at": [0, 90]})", "spots[0].at"},
        {R"({"model": "bed", "at": [0, 0]})", "spots[0].improvement"},
        {R"({"improvement": "a", "model": "bed", "at": [0, 0], "scale": 9})", "spots[0].scale"},
    };
    for (const Case& c : cases) {
        try {
            // The row is wrapped as the only entry of a spots array, so every expected path begins
            // with spots[0].
            HomePrefabs::SpotsFromContent(
                ContentNode::Parse("home.json", std::string(R"({"spots": [)") + c.spot + "]}"));
            ADD_FAILURE() << "accepted " << c.spot;
        } catch (const Mossgrove::Data::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("home.json: ") + c.field), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
