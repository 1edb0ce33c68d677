/*
 * Checks the fixed table of quality levels and the current level, which SetQualityLevel changes
 * and announces through Changed. The level and the handler list are static and outlive a test, so
 * the second test removes its handler and then puts DEFAULT_LEVEL back.
 */
#include "game/settings/QualityLevels.h"

#include <gtest/gtest.h>

using Mossgrove::Settings::QualityLevel;
using Mossgrove::Settings::QualityLevels;

namespace {

TEST(QualityLevels, PresetsGrowCostlierUpTheTable) {
    const auto& all = QualityLevels::All();
    ASSERT_EQ(all.size(), 3u);
    for (std::size_t i = 1; i < all.size(); ++i) {
        EXPECT_GT(all[i].resolutionScale, all[i - 1].resolutionScale);
        EXPECT_GT(all[i].drawDistance, all[i - 1].drawDistance);
        EXPECT_GE(all[i].shadowMapSize, all[i - 1].shadowMapSize);
    }
    EXPECT_FALSE(all[0].shadows);
}

TEST(QualityLevels, SettingALevelTellsTheRendererWiringAndClampsBadIndices) {
    std::vector<std::string> told;
    auto token = QualityLevels::Changed.Add([&](const QualityLevel& l) { told.push_back(l.name); });
    QualityLevels::SetQualityLevel(0);
    QualityLevels::SetQualityLevel(0);  // repeated: told again
    // The last index is 2, so 99 becomes 2 and the handler hears High; -3 becomes 0 and it hears
    // Low.
    QualityLevels::SetQualityLevel(99);
    EXPECT_EQ(QualityLevels::GetQualityLevel(), 2);
    QualityLevels::SetQualityLevel(-3);
    EXPECT_EQ(QualityLevels::GetQualityLevel(), 0);
    EXPECT_EQ(told, (std::vector<std::string>{"Low", "Low", "High", "Low"}));
    QualityLevels::Changed.Remove(token);
    QualityLevels::SetQualityLevel(QualityLevels::DEFAULT_LEVEL);
}

}  // namespace
