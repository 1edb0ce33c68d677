/*
 * Builds the shop's upgrade list from authored content and finds entries by name. Loading checks
 * the limits of each entry, then confirms the required names with the same lookup the game uses.
 */
#include "game/upgrades/UpgradeData.h"

#include "game/data/ContentNode.h"

namespace Mossgrove::Data {

UpgradeInfo* UpgradeData::GetUpgradeByName(std::string_view name) {
    // If a name occurs twice, the first entry wins. The pointer leads into the vector, so adding
    // elements can invalidate it.
    for (UpgradeInfo& u : elements)
        if (u.name == name) return &u;
    return nullptr;
}

const UpgradeInfo* UpgradeData::GetUpgradeByName(std::string_view name) const {
    return const_cast<UpgradeData*>(this)->GetUpgradeByName(name);
}

std::shared_ptr<UpgradeData> UpgradeData::FromContent(const ContentNode& root) {
    auto asset = std::make_shared<UpgradeData>();
    for (const ContentNode& e : root.Objects("elements")) {
        UpgradeInfo u;
        u.name = e.String("name");
        u.description = e.String("description", "");
        u.elementSprite = e.String("elementSprite", "");
        u.maxUpgradeLevel = e.Int("maxUpgradeLevel");
        if (u.maxUpgradeLevel < 0) e.Fail("maxUpgradeLevel", "must not be negative");
        u.startPrice = e.Int("startPrice");
        if (u.startPrice < 0) e.Fail("startPrice", "must not be negative");
        // Read after the maximum, which is its upper bound: with a maximum of 5, levels 0 to 5 are
        // accepted.
        u.currentUpgradeLevel = e.Int("currentUpgradeLevel", 0, {0, u.maxUpgradeLevel});
        asset->elements.push_back(std::move(u));
    }
    // The game looks these up without checking, so their absence must stop the start.
    for (std::string_view name : REQUIRED_NAMES)
        if (!asset->GetUpgradeByName(name))
            root.Fail("elements", "has no upgrade named \"" + std::string(name) + "\"");
    return asset;
}

}  // namespace Mossgrove::Data
