#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "game/upgrades/UpgradeInfo.h"

namespace Mossgrove::Data {

class ContentNode;

// The upgrade list of the shop, in shop order. The game looks up the five upgrades
// "lifeUpgradeName", "powerUpgrName", "runnerUpgrName", "hunterUpgrName" and "economyUpgrName"
// by name, so the list must hold all five.
class UpgradeData {
public:
    using UpgradeInfo = Mossgrove::Data::UpgradeInfo;

    std::vector<UpgradeInfo> elements;

    UpgradeData() = default;
    UpgradeData(const UpgradeData&) = delete;  // a data asset is shared, never copied
    UpgradeData& operator=(const UpgradeData&) = delete;

    UpgradeInfo& operator[](std::size_t index) { return elements.at(index); }
    const UpgradeInfo& operator[](std::size_t index) const { return elements.at(index); }
    int Count() const { return static_cast<int>(elements.size()); }
    auto begin() { return elements.begin(); }
    auto end() { return elements.end(); }
    auto begin() const { return elements.begin(); }
    auto end() const { return elements.end(); }

    // The first upgrade whose name equals `name` exactly, or nullptr.
    UpgradeInfo* GetUpgradeByName(std::string_view name);
    const UpgradeInfo* GetUpgradeByName(std::string_view name) const;

    // The upgrades the game's code looks up by name.
    static constexpr std::array<std::string_view, 5> REQUIRED_NAMES{
        "lifeUpgradeName", "powerUpgrName", "runnerUpgrName", "hunterUpgrName", "economyUpgrName"};

    // The authored asset: {"elements": [{"name", "description", "elementSprite", "maxUpgradeLevel",
    // "startPrice", "currentUpgradeLevel" (optional)}, ...]}; all five required names present.
    static std::shared_ptr<UpgradeData> FromContent(const ContentNode& root);
};

}  // namespace Mossgrove::Data
