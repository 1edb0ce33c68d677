/*
 * Reads the home's improvements from authored content and adds up the bonuses of the bought ones.
 */
#include "game/home/HomeData.h"

#include "game/data/ContentNode.h"

namespace Mossgrove::Data::Home {

std::int32_t HomeData::GetAllValueBonusesOfImprovement(ImprovementType type) const {
    // Unsigned sum: wraps like the game's 32-bit integers instead of overflowing.
    std::uint32_t sum = 0;
    // At the 1000000 limit given to the reader below, 2147 bought improvements of one type still
    // fit in 32 signed bits; one more would wrap to a negative total.
    for (const Improvement& i : improvements)
        if (i.bought && i.type == type) sum += static_cast<std::uint32_t>(i.improveValue);
    return static_cast<std::int32_t>(sum);
}

std::shared_ptr<HomeData> HomeData::FromContent(const ContentNode& root) {
    auto asset = std::make_shared<HomeData>();
    asset->homeTutorialFinished = root.Bool("homeTutorialFinished", false);
    for (const ContentNode& e : root.Objects("improvements")) {
        Improvement i;
        i.name = e.String("name");
        const std::string type = e.String("type");
        auto parsed = Utils::EnumParse<ImprovementType>(type);
        // The type must match one of the names, and the dereference below relies on Fail not
        // returning.
        if (!parsed) e.Fail("type", "'" + type + "' is not one of Speed, Attack, Swim, Energy, Life");
        i.type = *parsed;
        i.improveValue = e.Int("improveValue", {0, 1000000});
        i.price = e.Int("price");
        // A price of zero is accepted.
        if (i.price < 0) e.Fail("price", "must not be negative");
        i.bought = e.Bool("bought", false);
        asset->improvements.push_back(std::move(i));
    }
    return asset;
}

}  // namespace Mossgrove::Data::Home
