/*
 * Clicks through the quality row and checks that the engine's level, the stored "indQual" index
 * and the translated label stay in step. A stored index has to be written before Make(), because
 * the row takes it up when it starts.
 */
#include "game/menu/settings/GraphicSettingsController.h"

#include <gtest/gtest.h>

#include "SettingsFixture.h"

using namespace engine;
using Mossgrove::Menu::Settings::GraphicSettingsController;
using Mossgrove::Settings::QualityLevels;

namespace {

class QualityRow : public SettingsFixture {
protected:
    // Hands the fixture's buttons and label to the row, then runs one step so that it has started
    // before a test looks at it.
    GraphicSettingsController* Make() {
        auto* row = MakeRow<GraphicSettingsController>([this](GraphicSettingsController& r) {
            r.moveRightButton = right;
            r.moveLeftButton = left;
            r.textCurrentQuailty = label;
        });
        Step();
        return row;
    }
};

TEST_F(QualityRow, WithNothingStoredItShowsTheLevelTheEngineStartedWith) {
    QualityLevels::SetQualityLevel(1);
    auto* row = Make();
    // The label is a translation of these names by position: 0 shows "Fast", 1 "Balanced" and 2
    // "Beautiful".
    EXPECT_EQ(row->namesQualitySettings, (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(label->text, "Balanced");
    EXPECT_EQ(QualityLevels::GetQualityLevel(), 1);
    // Showing the row must not store a choice nobody made.
    EXPECT_FALSE(PlayerPrefs::HasKey("indQual"));
}

TEST_F(QualityRow, StepsWrapAtBothEnds) {
    PlayerPrefs::SetInt("indQual", 2);
    Make();
    EXPECT_EQ(label->text, "Beautiful");
    right->onClick.Invoke();  // past the last level
    EXPECT_EQ(QualityLevels::GetQualityLevel(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("indQual"), 0);
    EXPECT_EQ(label->text, "Fast");
    left->onClick.Invoke();  // below the first
    EXPECT_EQ(QualityLevels::GetQualityLevel(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("indQual"), 2);
    EXPECT_EQ(label->text, "Beautiful");
    left->onClick.Invoke();
    EXPECT_EQ(label->text, "Balanced");
    EXPECT_EQ(QualityLevels::Current().name, "Medium");
}

TEST_F(QualityRow, AStoredIndexOutOfRangeWrapsInsteadOfFailing) {
    for (int stored : {7, -4, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        PlayerPrefs::SetInt("indQual", stored);
        auto* row = Make();
        // The wrap is not a remainder: 7 goes to the first level, not to 7 % 3 = 1, and anything
        // negative goes to the last.
        const int expected = stored >= 0 ? 0 : 2;
        EXPECT_EQ(QualityLevels::GetQualityLevel(), expected) << stored;
        EXPECT_EQ(label->text, expected == 0 ? "Fast" : "Beautiful") << stored;
        right->onClick.Invoke();  // no overflow at the int limits either
        EXPECT_GE(PlayerPrefs::GetInt("indQual"), 0);
        // Removes this row before the next case puts a new one on the same buttons.
        Destroy(row->gameObject());
        Step();
    }
}

TEST_F(QualityRow, TheStoredLevelCanBeAppliedAtStartUp) {
    PlayerPrefs::SetInt("indQual", 0);
    // Works from the stored index alone, with no row in the scene.
    GraphicSettingsController::ApplyStoredQuality();
    EXPECT_EQ(QualityLevels::GetQualityLevel(), 0);
}

}  // namespace
