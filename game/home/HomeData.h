#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "game/home/Improvement.h"

namespace Mossgrove::Data {
class ContentNode;
}

namespace Mossgrove::Data::Home {

// The home's improvements and which of them are bought.
class HomeData {
public:
    using Improvement = Mossgrove::Data::Home::Improvement;

    bool homeTutorialFinished = false;
    std::vector<Improvement> improvements;

    HomeData() = default;
    HomeData(const HomeData&) = delete;  // a data asset is shared, never copied
    HomeData& operator=(const HomeData&) = delete;

    // Sum of improveValue over the bought improvements of that type (0 when there are none).
    std::int32_t GetAllValueBonusesOfImprovement(ImprovementType type) const;

    // The authored asset: {"homeTutorialFinished" (optional), "improvements": [{"name", "type"
    // (by name: "Speed", "Attack", "Swim", "Energy", "Life"), "improveValue", "price",
    // "bought" (optional)}]}.
    static std::shared_ptr<HomeData> FromContent(const ContentNode& root);
};

}  // namespace Mossgrove::Data::Home
